#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

#include <memory>
#include <string_view>

namespace velmora::platform {
class GameObject;
struct AsyncOperation;
}

namespace velmora {

// The first scene's screen: shows the logo while the intro scene loads behind it. Before its
// first frame it starts loading scene 1 with the activation held, fades the logo panel in,
// holds it, fades it out and only then lets the intro replace the splash.
class UISplash : public platform::Component {
public:
    // Length of the logo's fade in and of its fade out (game time).
    static constexpr float kFadeTime = 1.2f;
    // From the start of the fade in to the start of the fade out.
    static constexpr double kShowTime = 2.4;

    // The logo panel that is faded in and out.
    platform::Ref<platform::GameObject> objImage;

    // The background load of the intro once the splash has asked for it; null before.
    const std::shared_ptr<platform::AsyncOperation>& IntroLoad() const { return mIntroLoad; }

    // Template fields: "objImage".
    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "UISplash"; }

protected:
    // Fits the canvas to the screen.
    void Awake() override;
    // Starts the one pass of the splash.
    void Start() override;

private:
    platform::Sequence Show();

    std::shared_ptr<platform::AsyncOperation> mIntroLoad;
};

} // namespace velmora
