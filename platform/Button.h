#pragma once

#include "platform/Selectable.h"

#include <functional>

namespace velmora::platform {

// A pressable button: onClick runs when the finger lifts over the same button it went down
// on, without dragging, while the button is interactable and active. Template fields: those
// of Selectable.
class Button : public Selectable {
public:
    std::function<void()> onClick;

    void OnPointerClick(const PointerEventData&) override;
};

} // namespace velmora::platform
