#include "online/UISplash.h"

#include "IntroFixture.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::SceneManager;

// The real splash scene in front of an intro stand-in (one object, no network).
class UISplashTest : public testing::IntroFixture {
protected:
    void SetUp() override
    {
        IntroFixture::SetUp();
        SceneManager::RegisterScene(1, "Intro", [](platform::Scene&) { platform::GameObject::Create("IntroStandIn"); });
    }

    // Steps frames until the intro has replaced the splash, noting what the logo does in
    // each frame (consecutive repeats merged) and its opacity in the last frame of the splash.
    std::vector<std::string> RunSplash()
    {
        std::vector<std::string> phases;
        for (int frame = 0; frame < 1200 && LoadedScene() != "Intro"; ++frame) {
            Frames(1);
            auto* splash = platform::FindObjectOfType<UISplash>(true);
            if (!splash)
                continue;
            std::string phase;
            // Held, whatever the logo does, until the splash lets it go.
            if (auto load = splash->IntroLoad(); load && !load->allowSceneActivation) {
                EXPECT_FALSE(load->isDone);
            }
            platform::GameObject* logo = splash->objImage.Get();
            if (!logo)
                phase = "no logo";
            else if (!logo->activeSelf())
                phase = lastAlpha < 0 ? "waiting" : "hidden";
            else {
                auto* group = logo->GetComponent<platform::CanvasGroup>();
                const float alpha = group ? group->alpha() : 1;
                phase = alpha >= 1 ? "shown" : alpha > lastAlpha ? "fading in" : "fading out";
                lastAlpha = alpha;
            }
            if (phases.empty() || phases.back() != phase)
                phases.push_back(phase);
        }
        return phases;
    }

    float lastAlpha = -1;
};

TEST_F(UISplashTest, IntroReplacesTheSplashOnlyAfterTheLogoFadedInStayedAndFadedOut)
{
    SceneManager::LoadScene(0);
    Frames(1);
    auto* splash = platform::FindObjectOfType<UISplash>(true);
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->objImage.Get(), nullptr) << "the scene file binds the logo panel";
    EXPECT_FALSE(splash->objImage->activeSelf()) << "the logo is hidden until its fade begins";

    const std::vector<std::string> phases = RunSplash();

    EXPECT_EQ(phases, (std::vector<std::string> { "fading in", "shown", "fading out" }));
    // The logo is hidden in the very frame the intro takes over; the frame before, the fade
    // out was all but done.
    EXPECT_LT(lastAlpha, 0.05f);
    EXPECT_EQ(LoadedScene(), "Intro");
    EXPECT_NE(FindAnywhere("IntroStandIn"), nullptr);
    EXPECT_TRUE(log->Contains("[UISplash] loading intro 90%")) << "the held load's progress goes to the log";
}

TEST_F(UISplashTest, SplashWithoutALogoPanelStillLeadsToTheIntro)
{
    SceneManager::RegisterScene(0, "Splash", [](platform::Scene&) {
        platform::GameObject::Create("Splash")->AddComponent<UISplash>();
    });
    SceneManager::LoadScene(0);

    const std::vector<std::string> phases = RunSplash();

    EXPECT_EQ(phases, (std::vector<std::string> { "no logo" }));
    EXPECT_EQ(LoadedScene(), "Intro");
    EXPECT_TRUE(log->Contains("[UISplash] no logo panel"));
}

} // namespace
} // namespace velmora
