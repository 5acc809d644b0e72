#pragma once

#include "platform/Component.h"
#include "platform/PointerEventData.h"

namespace velmora::platform {

// A component that takes pointer events. The event system sends each kind of event to the
// nearest enabled target at or above the hit object that handles that kind: a press goes to
// a button while the drag of the same finger goes to the scroll list around it.
class PointerTarget : public Component {
public:
    // Down, Up, Click, Enter and Exit.
    virtual bool HandlesPress() const { return false; }
    // BeginDrag, Drag and EndDrag.
    virtual bool HandlesDrag() const { return false; }
    // The mouse wheel.
    virtual bool HandlesScroll() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) { }
    // Also sent when a drag taken by another target cancels the press.
    virtual void OnPointerUp(const PointerEventData&) { }
    // Up over the same target that got the Down, without a drag in between.
    virtual void OnPointerClick(const PointerEventData&) { }
    virtual void OnPointerEnter(const PointerEventData&) { }
    virtual void OnPointerExit(const PointerEventData&) { }
    virtual void OnBeginDrag(const PointerEventData&) { }
    virtual void OnDrag(const PointerEventData&) { }
    virtual void OnEndDrag(const PointerEventData&) { }
    virtual void OnScroll(const PointerEventData&) { }
};

} // namespace velmora::platform
