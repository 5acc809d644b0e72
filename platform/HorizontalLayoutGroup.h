#pragma once

#include "platform/LinearLayoutGroup.h"

namespace velmora::platform {

// Children left to right (see LinearLayoutGroup).
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup()
        : LinearLayoutGroup(false)
    {
    }
};

} // namespace velmora::platform
