#pragma once

#include "platform/Component.h"

namespace velmora {

// Base of the lobby's menu pages. The lobby shows a page by calling OnActivate on the new
// page first and OnDeactivate on the old one second. Pages override both: OnActivate
// refreshes the page and subscribes its listeners with the page as owner, OnDeactivate
// clears the flag and drops the page's subscriptions (EventManager::StopListening(this)).
class UIMainBase : public platform::Component {
public:
    // The page became the shown one: sets mActivation.
    virtual void OnActivate() { mActivation = true; }
    // The page stopped being the shown one: clears mActivation.
    virtual void OnDeactivate() { mActivation = false; }

    // Whether the page is the shown one; pages skip per-frame work while it is false.
    bool mActivation = false;
};

} // namespace velmora
