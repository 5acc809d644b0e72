#pragma once

#include "foundation/UIMainBase.h"
#include "platform/Ref.h"

#include <string>

namespace velmora::platform {
class Text;
}

namespace velmora {

// What the lobby's pages still standing in share until each is built: a localised title, and the page
// base's contract that leaving the page drops every subscription the page made under itself.
// FIXME: the world map page's own screen replaces its stand-in.
class UIMainPage : public UIMainBase {
public:
    // Clears the flag and drops every subscription the page made under itself.
    void OnDeactivate() override;

    void Bind(platform::Binder& b) override;

    platform::Ref<platform::Text> txtTitle;
    // Localisation term of the title (template field "titleTerm"); empty keeps the template's text.
    std::string mTitleTerm;

protected:
    // Shows the localised title.
    void Awake() override;
    // Drops the page's subscriptions with it.
    void OnDestroy() override;
};

} // namespace velmora
