#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"

namespace velmora {

// Base of the lobby's menu pages. The lobby shows a page by calling OnActivate on the new
// page first and OnDeactivate on the old one second; after a run it calls OnActivate on the
// shown page again without an OnDeactivate before. Pages override both: OnActivate refreshes
// the page and subscribes its listeners through mSubscriptions (subscribing again is
// harmless), OnDeactivate clears the flag and drops them.
class UIMainBase : public platform::Component {
public:
    // The page became the shown one: sets mActivation.
    virtual void OnActivate() { mActivation = true; }
    // The page stopped being the shown one: clears mActivation and drops mSubscriptions.
    virtual void OnDeactivate()
    {
        mActivation = false;
        mSubscriptions.Reset();
    }

    // Whether the page is the shown one; pages skip per-frame work while it is false.
    bool mActivation = false;

protected:
    // What the page listens to while it is shown; dropped with the page too.
    Subscriptions mSubscriptions;
};

} // namespace velmora
