#pragma once

#include "platform/Math.h"

namespace velmora::platform {

// One pointer happening as the UI's handlers see it, in world space (screen pixels, origin at
// the screen centre, y up).
struct PointerEventData {
    Vec2 world;      // where the pointer is now
    Vec2 pressWorld; // where the current press went down
    Vec2 delta;      // movement since the previous pointer event
    float wheel = 0; // wheel steps (positive: away from the user)
};

} // namespace velmora::platform
