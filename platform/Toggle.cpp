/*
 * Keeps an on/off state in step with a mark graphic and an optional group. A tap goes through
 * OnPointerClick to SetIsOn, which updates the mark, has the group turn its other members off, and
 * then calls the handler. Bind fills the fields without telling the group; Awake registers and
 * reports from them.
 */
#include "platform/Toggle.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"

#include "platform/Graphic.h"
#include "platform/ToggleGroup.h"

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(Toggle)

void Toggle::Bind(Binder& b)
{
    Selectable::Bind(b);
    b.Value("isOn", mIsOn);
    b.Ref("group", mGroup);
    b.Ref("graphic", mGraphic);
}

void Toggle::SetIsOn(bool on, bool notify)
{
    if (on == mIsOn)
        return;
    // Stored before the group is told, so handlers of the toggles it turns off already see this
    // one on.
    mIsOn = on;
    UpdateMark();
    if (on)
        if (ToggleGroup* g = mGroup.Get())
            g->NotifyToggleOn(this);
    if (notify && onValueChanged) {
        // Calling a copy lets the handler replace or clear onValueChanged without destroying the
        // function that is running.
        auto handler = onValueChanged;
        handler(on);
    }
}

ToggleGroup* Toggle::group() const { return mGroup.Get(); }

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = mGroup.Get(); old && old != group)
        old->UnregisterToggle(this);
    mGroup = group;
    if (group) {
        group->RegisterToggle(this);
        if (mIsOn)
            group->NotifyToggleOn(this);
    }
}

Graphic* Toggle::graphic() const { return mGraphic.Get(); }

void Toggle::SetGraphic(Graphic* graphic)
{
    mGraphic = graphic;
    UpdateMark();
}

void Toggle::UpdateMark()
{
    if (Graphic* mark = mGraphic.Get())
        mark->SetEnabled(mIsOn);
}

void Toggle::OnPointerClick(const PointerEventData&)
{
    if (!IsInteractable())
        return;
    ToggleGroup* g = mGroup.Get();
    if (mIsOn && g && !g->allowSwitchOff())
        return; // the group needs one on: tapping the lit one keeps it lit
    SetIsOn(!mIsOn);
}

void Toggle::Awake()
{
    if (ToggleGroup* g = mGroup.Get()) {
        g->RegisterToggle(this);
        if (mIsOn)
            g->NotifyToggleOn(this);
    }
    UpdateMark();
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* g = mGroup.Get())
        g->UnregisterToggle(this);
}

} // namespace velmora::platform
