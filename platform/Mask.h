#pragma once

#include "platform/Component.h"

namespace velmora::platform {

// Clips the object's children to its rectangle, for drawing and for the pointer: a point
// outside the rectangle cannot hit anything below it. Nested masks intersect.
class Mask : public Component {
};

} // namespace velmora::platform
