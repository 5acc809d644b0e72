#pragma once

namespace velmora::platform {

class GameObject;

// The layout pass: fits every active canvas to the screen, then walks each canvas tree
// parents first and, per active object, applies its AspectRatioFitter, its
// ContentSizeFitter and its layout group (which places the children before they lay out
// their own). After the children, a scroll list pulls its content back into bounds and a
// selectable refreshes its colour. The pass runs in the Late phase of every frame, and the
// pointer routing and the draw list builder run it too, so both see current rectangles.
class LayoutRebuilder {
public:
    static void RebuildAll();
    // The same pass over one subtree.
    static void Rebuild(GameObject& object);
};

} // namespace velmora::platform
