/*
 * Holds refs to its toggles and turns the others off when one reports being on. Toggles register
 * themselves and call NotifyToggleOn; the group answers with SetIsOn(false), which does not report
 * back, so the exchange ends there.
 */
#include "platform/ToggleGroup.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"

#include "platform/Toggle.h"

#include <algorithm>

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(ToggleGroup)

void ToggleGroup::Bind(Binder& b)
{
    b.Value("allowSwitchOff", mAllowSwitchOff);
}

std::vector<Toggle*> ToggleGroup::Members() const
{
    // Callers loop over this separate list, so a handler run by SetIsOn may register or unregister
    // toggles without disturbing the loop.
    std::vector<Toggle*> members;
    for (const auto& ref : mToggles)
        if (Toggle* toggle = ref.Get())
            members.push_back(toggle);
    return members;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (Toggle* toggle : Members())
        if (toggle->isOn())
            on.push_back(toggle);
    return on;
}

void ToggleGroup::SetAllTogglesOff()
{
    if (!mAllowSwitchOff)
        return;
    for (Toggle* toggle : Members())
        toggle->SetIsOn(false);
}

void ToggleGroup::EnsureValidState()
{
    const auto members = Members();
    // The first member is the live toggle that registered earliest.
    if (!mAllowSwitchOff && !members.empty() && ActiveToggles().empty())
        members.front()->SetIsOn(true);
}

void ToggleGroup::RegisterToggle(Toggle* toggle)
{
    std::erase_if(mToggles, [](const Ref<Toggle>& ref) { return !ref; });
    // A toggle can register from both SetGroup and Awake; this check keeps a single entry.
    if (std::find(mToggles.begin(), mToggles.end(), Ref<Toggle>(toggle)) == mToggles.end())
        mToggles.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle)
{
    const Ref<Toggle> gone(toggle);
    std::erase_if(mToggles, [&](const Ref<Toggle>& ref) { return !ref || ref == gone; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle)
{
    for (Toggle* other : Members())
        if (other != toggle)
            other->SetIsOn(false);
}

} // namespace velmora::platform
