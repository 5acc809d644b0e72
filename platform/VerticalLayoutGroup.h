#pragma once

#include "platform/LinearLayoutGroup.h"

namespace velmora::platform {

// Children top to bottom (see LinearLayoutGroup).
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup()
        : LinearLayoutGroup(true)
    {
    }
};

} // namespace velmora::platform
