#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <vector>

namespace velmora::platform {

class Toggle;

// Keeps at most one of its toggles on (exactly one once it started, unless switching off is
// allowed).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return mAllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { mAllowSwitchOff = allow; }

    // The member toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    // Turns every member off (notifying them); only honoured when switching off is allowed.
    void SetAllTogglesOff();
    // Turns the first member on when none is and switching off is not allowed.
    void EnsureValidState();

    // Membership, kept by Toggle::SetGroup.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // A member turned on: the others go off.
    void NotifyToggleOn(Toggle* toggle);

    // Template fields: "allowSwitchOff".
    void Bind(Binder& b) override;
protected:
    void Start() override { EnsureValidState(); }

private:
    std::vector<Toggle*> Members() const;

    bool mAllowSwitchOff = false;
    std::vector<Ref<Toggle>> mToggles;
};

} // namespace velmora::platform
