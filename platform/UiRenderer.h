#pragma once

#include "platform/DrawList.h"

namespace velmora::platform {

class GameObject;

// Builds what the backend paints: the active canvases in drawing order, each tree in
// sibling order (parents before children), every enabled graphic of an active object
// appending its commands through Graphic::Populate. Canvas groups multiply their alpha into
// everything below (a group at alpha 0 hides its subtree), masks clip their children (the
// intersection of nested masks). Each image learns how light the texts of its object and the
// objects below it are (DrawCommand::textOver). The layout pass runs first.
class UiRenderer {
public:
    static DrawList Build();
    // Appends one subtree as it would be drawn (for a canvas root, or a test).
    static void AppendTree(const GameObject& object, DrawList& list);
};

} // namespace velmora::platform
