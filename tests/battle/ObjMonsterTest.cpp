/*
 * Checks how a monster figure loads its skeleton, shows its shadow, and plays or queues
 * animations. SetMonster comes first in every test, since it supplies the skeleton that
 * PlayAnimation and AddAnimation work on. Playing replaces the current animation, while adding
 * waits for it to finish.
 */
#include "battle/ObjMonster.h"
#include "foundation/ResourcesManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SkeletonGraphic.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using HA = Common::HERO_ANIMATION;

class ObjMonsterTest : public testing::GameFixture {
protected:
    // The references a prefab would carry are set by hand here, before any test calls SetMonster.
    void SetUp() override
    {
        GameFixture::SetUp();
        ResourcesManager::ResetCache();
        platform::GameObject* root = platform::GameObject::Create("Monster");
        monster = root->AddComponent<ObjMonster>();
        platform::GameObject* body = platform::GameObject::Create("Skeleton");
        body->transform().SetParent(&root->transform());
        graphic = body->AddComponent<platform::SkeletonGraphic>();
        shadow = platform::GameObject::Create("Shadow");
        shadow->transform().SetParent(&root->transform());
        monster->skeletonGraphic = graphic;
        monster->objshadow = shadow;
    }

    ObjMonster* monster = nullptr;
    platform::SkeletonGraphic* graphic = nullptr;
    platform::GameObject* shadow = nullptr;
};

TEST_F(ObjMonsterTest, OneMonsterStandsWithoutAShadow)
{
    monster->SetMonster(ObjMonster::kShadowlessMonster, true);
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_NE(graphic->skeletonData(), nullptr);
    // The same figure takes a second monster, so the shadow hidden for the first has to be
    // switched on again.
    monster->SetMonster(700001, true);
    EXPECT_TRUE(shadow->activeSelf());
    EXPECT_EQ(graphic->skeletonData()->name, "monster 700001");
    EXPECT_NE(graphic->material(), nullptr);
}

TEST_F(ObjMonsterTest, CapitalisedSkeletonFallsBackWithOneLine)
{
    monster->SetMonster(700002, true);
    // Capturing begins after SetMonster, so only lines from the two animation calls are counted.
    // The skeleton knows "Walk" with a capital, and the log names the monster and the name used.
    platform::LogCapture log;
    monster->PlayAnimation(HA::HERO_ANIMATION_WALK, false);
    EXPECT_EQ(graphic->CurrentAnimation(0), "Walk");
    EXPECT_EQ(log.Count("[ObjMonster.PlayAnimation()] - 700002 - Walk : "), 1);
    monster->AddAnimation(HA::HERO_ANIMATION_IDLE, true);
    EXPECT_EQ(log.Count("ObjMonster"), 1) << "a queued fallback writes no line";
}

TEST_F(ObjMonsterTest, AttackThenTheQueuedIdleAfterOneCycle)
{
    monster->SetMonster(700001, true);
    monster->PlayAnimation(HA::HERO_ANIMATION_ATTACK, false);
    monster->AddAnimation(HA::HERO_ANIMATION_IDLE, true);
    EXPECT_EQ(graphic->CurrentAnimation(0), "attack");
    // At 0.7 s the attack is still running although idle is already queued; at 1.0 s it has ended
    // and idle has taken over.
    Frames(7, 0.1); // the sample attack lasts 0.8 s
    EXPECT_EQ(graphic->CurrentAnimation(0), "attack");
    Frames(3, 0.1);
    EXPECT_EQ(graphic->CurrentAnimation(0), "idle");
    EXPECT_EQ(monster->mMonsterAnimation, HA::HERO_ANIMATION_IDLE);
}

} // namespace
} // namespace velmora
