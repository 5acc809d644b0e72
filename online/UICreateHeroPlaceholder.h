#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
}

namespace velmora {

// FIXME: stands in for the hero-creation screen until it exists, so that a new account can
// reach the lobby. Its one button asks the server for a hero of a sample name and class;
// an accepted answer restarts the tutorial and loads "Main", a refused one leaves the
// screen as it is.
class UICreateHeroPlaceholder : public platform::Component {
public:
    // What the button asks for.
    static constexpr std::string_view kSampleName = "Adventurer";
    static constexpr int kSampleClass = 100; // Common::CLASS_CODE::fighter

    platform::Ref<platform::Button> btnCreate;

    // Sends "/hero/create" with the sample name and class.
    void OnClickCreate();
    // "/hero/create": with "result" true, the tutorial from its start and the lobby.
    void OnCreateHero(const std::string& cmd, const platform::Json& json);

    // Template fields: "btnCreate".
    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "UICreateHeroPlaceholder"; }

protected:
    // Canvas fit, screen ratio and popup root, as every screen does.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
private:
    Subscriptions mSubscriptions;
};

} // namespace velmora
