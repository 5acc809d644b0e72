#pragma once

#include "platform/Math.h"

namespace velmora::platform {

class Canvas;

// What a graphic needs from its ancestors while the draw list is built: the faded alpha of
// the canvas groups above it and the clip rectangle of the masks above it.
struct DrawContext {
    const Canvas* canvas = nullptr; // the canvas being drawn
    float alpha = 1;                // product of the canvas groups' alpha above the graphic
    bool clipped = false;           // a mask lies above the graphic
    Rect clip;                      // screen pixels, top-left corner, y growing downward
};

} // namespace velmora::platform
