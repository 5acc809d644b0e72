#include "foundation/EffectManager.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

using namespace velmora;
using velmora::platform::CanvasGroup;
using velmora::platform::GameObject;
using velmora::platform::Vec3;

namespace {

class EffectManagerTest : public velmora::testing::EngineFixture {
protected:
    void TearDown() override
    {
        platform::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    static float Alpha(GameObject* object) { return object->GetComponent<CanvasGroup>()->alpha(); }
    // Frames of a tenth of a real second.
    static void Tenths(int count) { Frames(count, 0.1); }
};

TEST_F(EffectManagerTest, FadeInRisesFromZeroToExactlyOne)
{
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    EffectManager::Instance()->FadeInPenel(panel, 1);
    EXPECT_TRUE(panel->activeSelf());
    ASSERT_NE(panel->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(Alpha(panel), 0);
    Tenths(5);
    EXPECT_NEAR(Alpha(panel), 0.5f, 1e-4f);
    Tenths(5);
    EXPECT_NEAR(Alpha(panel), 1.0f, 1e-4f) << "at the end itself the fraction is 1";
    Tenths(1);
    EXPECT_EQ(Alpha(panel), 1.0f);
    EXPECT_EQ(EffectManager::Instance()->EffectTime(), 1.0f);
}

TEST_F(EffectManagerTest, FadeOutHidesThenShowsFullAlphaAgain)
{
    GameObject* panel = GameObject::Create("Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetAlpha(0.3f);
    EffectManager::Instance()->FadeOutPenel(panel, 1);
    EXPECT_EQ(group->alpha(), 1.0f);
    Tenths(5);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(panel->activeSelf());
    Tenths(6);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(EffectManagerTest, FadeOutShowsAHiddenTargetFirst)
{
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    EffectManager::Instance()->FadeOutPenel(panel, 1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Alpha(panel), 1.0f);
    Tenths(5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(Alpha(panel), 0.5f, 1e-4f);
    Tenths(6);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(EffectManagerTest, ParabolaMovesXEvenlyAndYByTheFifthPower)
{
    GameObject* number = GameObject::Create("Number");
    number->transform().SetPosition({ 100, 200, 5 });
    EffectManager::Instance()->Parabola(number, { 300, 520, 9 }, 1);
    Tenths(5);
    const Vec3 half = number->transform().position();
    EXPECT_NEAR(half.x, 200, 1e-3);
    EXPECT_NEAR(half.y, 200 + 320.0f / 32, 1e-3);
    EXPECT_EQ(half.z, 5) << "z stays at the origin's until the end";
    Tenths(6);
    const Vec3 end = number->transform().position();
    EXPECT_EQ(end.x, 300);
    EXPECT_EQ(end.y, 520);
    EXPECT_EQ(end.z, 9);
}

TEST_F(EffectManagerTest, TwoMovesReachTheirOwnDestinationsAtTheirOwnEnds)
{
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    EffectManager::Instance()->Parabola(a, { 100, 0, 0 }, 0.5f);
    EffectManager::Instance()->Parabola(b, { -100, 400, 0 }, 1.0f);
    EXPECT_EQ(EffectManager::Instance()->EffectTime(), 1.0f) << "the latest duration";
    Tenths(6);
    EXPECT_EQ(a->transform().position().x, 100);
    EXPECT_LT(b->transform().position().x, 0);
    EXPECT_GT(b->transform().position().x, -100);
    Tenths(5);
    EXPECT_EQ(b->transform().position().x, -100);
    EXPECT_EQ(b->transform().position().y, 400);
}

TEST_F(EffectManagerTest, EffectsRunOnScaledGameTime)
{
    platform::Time::SetTimeScale(3);
    GameObject* panel = GameObject::Create("Panel");
    EffectManager::Instance()->FadeInPenel(panel, 1);
    Frames(2, 0.1); // 0.6 s of game time
    EXPECT_NEAR(Alpha(panel), 0.6f, 1e-4f);
    Frames(2, 0.1);
    EXPECT_EQ(Alpha(panel), 1.0f) << "a 1 s fade is over after a third of a real second at 3x";
}

TEST_F(EffectManagerTest, ZeroDurationEndsAtOnce)
{
    GameObject* panel = GameObject::Create("Panel");
    EffectManager::Instance()->FadeOutPenel(panel, 0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Alpha(panel), 1.0f);
    GameObject* number = GameObject::Create("Number");
    EffectManager::Instance()->Parabola(number, { 7, 8, 9 }, 0);
    EXPECT_EQ(number->transform().position().x, 7);
}

TEST_F(EffectManagerTest, ADestroyedTargetEndsTheEffectWithALogLine)
{
    GameObject* panel = GameObject::Create("Panel");
    EffectManager::Instance()->FadeInPenel(panel, 1);
    platform::LogCapture log;
    platform::Destroy(panel);
    Tenths(3);
    EXPECT_EQ(log.Count("FadeInPenel"), 1);
}

struct RefusedTargetCase {
    const char* label;
    const char* effect;
    bool destroyed; // destroyed earlier in the same frame; otherwise null
    friend void PrintTo(const RefusedTargetCase& c, std::ostream* os) { *os << c.label; }
};

class EffectManagerRefusedTarget : public EffectManagerTest, public ::testing::WithParamInterface<RefusedTargetCase> {
};

TEST_P(EffectManagerRefusedTarget, IsAnErrorInTheLogAndNoEffect)
{
    const RefusedTargetCase& c = GetParam();
    GameObject* target = nullptr;
    if (c.destroyed) {
        target = GameObject::Create("Panel");
        platform::Destroy(target);
    }
    EffectManager* effects = EffectManager::Instance();
    platform::LogCapture log;
    const std::string effect = c.effect;
    if (effect == "FadeInPenel")
        effects->FadeInPenel(target, 1);
    else if (effect == "FadeOutPenel")
        effects->FadeOutPenel(target, 1);
    else
        effects->Parabola(target, { 10, 20, 0 }, 1);
    Tenths(12);
    EXPECT_EQ(log.Count("[EffectManager::" + effect + "]"), 1);
}

INSTANTIATE_TEST_SUITE_P(EffectManager, EffectManagerRefusedTarget,
    ::testing::Values(RefusedTargetCase { "FadeInOfADestroyedObject", "FadeInPenel", true },
        RefusedTargetCase { "FadeOutOfADestroyedObject", "FadeOutPenel", true },
        RefusedTargetCase { "MoveOfADestroyedObject", "Parabola", true },
        RefusedTargetCase { "FadeInOfNothing", "FadeInPenel", false },
        RefusedTargetCase { "FadeOutOfNothing", "FadeOutPenel", false },
        RefusedTargetCase { "MoveOfNothing", "Parabola", false }),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(EffectManagerTest, LivesInTheActiveSceneAndIsMadeAgainAfterIt)
{
    platform::SceneManager::RegisterScene(0, "First", [](platform::Scene&) { });
    platform::SceneManager::RegisterScene(1, "Second", [](platform::Scene&) { });
    platform::SceneManager::LoadScene(0);
    Frames(1);
    platform::Ref<EffectManager> first = EffectManager::Instance();
    EXPECT_EQ(first->gameObject().name(), "FadeEffect");
    GameObject* panel = GameObject::Create("Panel");
    first->FadeInPenel(panel, 1);

    platform::SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_FALSE(first) << "not kept across loads";
    EffectManager* second = EffectManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().scene()->name(), "Second");
}

} // namespace
