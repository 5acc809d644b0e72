#pragma once

#include "platform/Math.h"

#include <string>
#include <vector>

namespace velmora::platform {

struct Sprite;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class ImageFill { None, Horizontal, Vertical, Radial360 };
// How light the texts drawn over an image are: what a placeholder needs to keep them readable.
enum class TextTone { None, Dark, Light };

// A run of text in one colour (rich-text colour tags split a text into runs).
struct TextRun {
    std::string text;
    Color color;
};

// One thing to draw, in screen pixels (origin at the top-left corner, y growing downward),
// already placed, tinted and faded: the backend only paints it. The UI builds the list in
// drawing order (sibling order; later entries cover earlier ones).
struct DrawCommand {
    enum class Kind { Image, Text, Figure };
    Kind kind = Kind::Image;
    Rect rect;            // x, y of the top-left corner, width, height
    float rotation = 0;   // degrees, clockwise on screen, about the rectangle's pivot
    Vec2 pivot { 0.5f, 0.5f }; // fractions of rect from its top-left corner, y down
    Color color;          // tint, with the canvas groups' alpha applied (text runs carry their own)
    bool clipped = false; // when set, nothing outside clip is painted
    Rect clip;

    // Image: the sprite (null for a plain coloured rectangle); a sprite without pixels is
    // painted as a placeholder of the kind spriteName suggests.
    const Sprite* sprite = nullptr;
    std::string spriteName;
    bool sliced = false;
    ImageFill fill = ImageFill::None;
    float fillAmount = 1;
    bool fillFromEnd = false; // horizontal: from the right, vertical: from the top
    // The texts read on it: drawn later in the list, with no other picture between them and
    // it (None: no text, a bare picture). A placeholder writes no name under them and takes
    // a tone they can be read on.
    TextTone textOver = TextTone::None;

    // Text: the runs, the size in pixels, the alignment inside rect.
    std::vector<TextRun> runs;
    float fontSize = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bold = false;

    // Figure: a skeletal figure drawn by the stand-in as a labelled placeholder.
    std::string skeleton;
    std::string skin;
    std::string animation;
};

using DrawList = std::vector<DrawCommand>;

} // namespace velmora::platform
