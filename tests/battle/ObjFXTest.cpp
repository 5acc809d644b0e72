/*
 * Checks which skeleton the spark, battle-effect and skill figures load for a code and when their
 * animation starts. Each test builds a figure by hand, gives it a code, then steps frames of 0.1 s
 * and reads the animation on track 0. The skeleton sits on a child, so a figure can hide its art
 * during a lead-in while its own object stays active and keeps running. Loaded resources are
 * cached between figures, so the cache is cleared wherever a test needs a fresh load.
 */
#include "battle/ObjBattleEffect.h"
#include "battle/ObjFX.h"
#include "battle/ObjSkill.h"
#include "foundation/ResourcesManager.h"
#include "platform/GameObject.h"
#include "platform/SkeletonGraphic.h"
#include "foundation/ScopedResourceRoot.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace velmora {
namespace {

using BE = Common::BATTLE_EFFECT;

// The effect figures of the stage, each a component over a child that carries the skeleton.
class ObjFXTest : public testing::GameFixture {
protected:
    // Clears the cache so that no skeleton loaded by an earlier test is reused.
    void SetUp() override
    {
        GameFixture::SetUp();
        ResourcesManager::ResetCache();
    }
    // Builds what a prefab would supply: the component on the root and the skeleton on a child,
    // joined through skeletonGraphic. That link must be set before a code is given, since the
    // figure loads its art into it.
    template<class T>
    T* Make(const char* name)
    {
        platform::GameObject* root = platform::GameObject::Create(name);
        T* figure = root->AddComponent<T>();
        platform::GameObject* body = platform::GameObject::Create("Skeleton");
        body->transform().SetParent(&root->transform());
        figure->skeletonGraphic = body->AddComponent<platform::SkeletonGraphic>();
        return figure;
    }
    template<class T>
    static platform::SkeletonGraphic& Graphic(T& figure) { return *figure.skeletonGraphic.Get(); }
};

struct SparkCase {
    int code;
    bool flip;
    const char* skeleton;
    float scaleX;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of SparkCase; without
// it a failing parameter prints as raw bytes.
void PrintTo(const SparkCase& c, std::ostream* out) { *out << "spark " << c.code << (c.flip ? " flipped" : ""); }

class ObjFXSparkTest : public ObjFXTest, public ::testing::WithParamInterface<SparkCase> { };

TEST_P(ObjFXSparkTest, SparkOfItsCodePlaysAfterALeadIn)
{
    const SparkCase& c = GetParam();
    ObjFX* spark = Make<ObjFX>("Spark");
    spark->SetFXCode(static_cast<Common::FX_CODE>(c.code), c.flip);
    ASSERT_NE(Graphic(*spark).skeletonData(), nullptr);
    EXPECT_EQ(Graphic(*spark).skeletonData()->name, c.skeleton);
    // A flip mirrors the skeleton by a negative x scale and leaves the choice of file alone.
    EXPECT_EQ(Graphic(*spark).transform().localScale().x, c.scaleX);
    EXPECT_FALSE(Graphic(*spark).gameObject().activeSelf()) << "hidden during the lead-in";
    Frames(3, 0.1);
    EXPECT_TRUE(Graphic(*spark).gameObject().activeSelf());
    EXPECT_EQ(Graphic(*spark).CurrentAnimation(0), "animation");
}

// Code 9 has no spark of its own and falls back to the file of code 1. The skeleton names are
// compared letter by letter, so their spelling has to match the data files.
INSTANTIATE_TEST_SUITE_P(Sparks, ObjFXSparkTest,
    ::testing::Values(SparkCase { 1, false, "nomal_hit", 1 }, SparkCase { 2, false, "criticall_hit", 1 },
        SparkCase { 3, true, "block_hit", -1 }, SparkCase { 9, false, "nomal_hit", 1 }));

TEST_F(ObjFXTest, SparkCodeZeroHidesTheFigure)
{
    ObjFX* spark = Make<ObjFX>("Spark");
    spark->SetFXCode(Common::FX_CODE::hit, false);
    // Code 0 comes while the first spark is still in its lead-in, so it must also keep that
    // pending start from playing.
    spark->SetFXCode(static_cast<Common::FX_CODE>(0), false);
    EXPECT_FALSE(spark->gameObject().activeSelf());
    Frames(3, 0.1);
    EXPECT_EQ(Graphic(*spark).CurrentAnimation(0), "");
}

struct EffectCase {
    int effect;
    const char* skeleton;
};
void PrintTo(const EffectCase& c, std::ostream* out) { *out << "effect " << c.effect; }

class ObjBattleEffectFileTest : public ObjFXTest, public ::testing::WithParamInterface<EffectCase> { };

TEST_P(ObjBattleEffectFileTest, EffectLoadsItsFileAndLoops)
{
    const EffectCase& c = GetParam();
    ObjBattleEffect* figure = Make<ObjBattleEffect>("Effect");
    figure->SetBattleEffect(static_cast<BE>(c.effect));
    ASSERT_NE(Graphic(*figure).skeletonData(), nullptr);
    EXPECT_EQ(Graphic(*figure).skeletonData()->name, c.skeleton);
    EXPECT_NE(Graphic(*figure).material(), nullptr);
    // 0.3 s is enough to get past the start; the 2 s that follow show the animation still on the
    // track.
    Frames(3, 0.1);
    EXPECT_EQ(Graphic(*figure).CurrentAnimation(0), "animation");
    Frames(20, 0.1);
    EXPECT_EQ(Graphic(*figure).CurrentAnimation(0), "animation") << "it loops";
}

// Values 0 and 8 lie just outside the range 1 to 7 and both fall back to the file of effect 1.
INSTANTIATE_TEST_SUITE_P(Effects, ObjBattleEffectFileTest,
    ::testing::Values(EffectCase { 1, "cc_stern" }, EffectCase { 2, "cc_addiction" }, EffectCase { 3, "cc_confusion" },
        EffectCase { 4, "cc_silence" }, EffectCase { 5, "cc_taunt" }, EffectCase { 6, "buff" },
        EffectCase { 7, "nurf" }, EffectCase { 0, "cc_stern" }, EffectCase { 8, "cc_stern" }));

TEST_F(ObjFXTest, EffectSetWhileHiddenPlaysWhenShown)
{
    ObjBattleEffect* figure = Make<ObjBattleEffect>("Effect");
    figure->gameObject().SetActive(false);
    figure->SetBattleEffect(BE::poison);
    // mAni holds a start that could not happen because the object is inactive. Showing the object
    // uses it up and clears it at once, so the animation starts one time from there.
    EXPECT_TRUE(figure->mAni);
    Frames(5, 0.1);
    EXPECT_EQ(Graphic(*figure).CurrentAnimation(0), "");
    figure->gameObject().SetActive(true);
    EXPECT_FALSE(figure->mAni);
    Frames(3, 0.1);
    EXPECT_EQ(Graphic(*figure).CurrentAnimation(0), "animation");
    EXPECT_TRUE(Graphic(*figure).gameObject().activeSelf());
}

TEST_F(ObjFXTest, EffectWithoutItsFigureShowsAndPlaysNothing)
{
    tests::ScopedResourceRoot root;
    // The poison file is of the wrong kind; every other effect file is missing.
    root.Folder().Write("Animations/battleEffect/poison/cc_addiction_SkeletonData.json", R"({"kind": "material"})");
    // Drops what was cached from the normal root, or the effects would still be found and the
    // temporary folder never read.
    ResourcesManager::ResetCache();
    // A file of the wrong kind and a missing file must end alike: no start is left pending and the
    // skeleton stays hidden.
    for (BE effect : { BE::poison, BE::taunt }) {
        ObjBattleEffect* figure = Make<ObjBattleEffect>("Effect");
        figure->SetBattleEffect(effect);
        EXPECT_FALSE(figure->mAni);
        Frames(4, 0.1);
        EXPECT_FALSE(Graphic(*figure).gameObject().activeSelf());
        EXPECT_EQ(Graphic(*figure).CurrentAnimation(0), "");
    }
    // Keeps the failed lookups of this test out of later ones.
    ResourcesManager::ResetCache();
}

TEST_F(ObjFXTest, SkillFacesAwayFromItsDirection)
{
    ObjSkill* skill = Make<ObjSkill>("Skill");
    skill->transform().SetLocalPosition({ 40, 50, 0 });
    skill->SetSkill(70023, 1);
    // Setting a skill moves the figure back to x = 0 from the 40 it was given above.
    EXPECT_EQ(skill->transform().localPosition().x, 0);
    EXPECT_EQ(Graphic(*skill).transform().localScale().x, -1) << "direction 1 mirrors the art";
    EXPECT_EQ(Graphic(*skill).transform().localScale().z, 1);
    ASSERT_NE(Graphic(*skill).skeletonData(), nullptr);
    EXPECT_EQ(Graphic(*skill).skeletonData()->name, "skill 70023");
    skill->SetSkill(70035, -1);
    // The same figure is used again, so the mirroring must be undone for direction -1 and not just
    // left from the first skill.
    EXPECT_EQ(Graphic(*skill).transform().localScale().x, 1);

    // The argument is a delay in seconds, and the sequence runs only once handed to StartSequence.
    // After 0.4 s nothing plays yet; after 0.6 s the 0.5 s have passed.
    skill->StartSequence(skill->PlayAnimation(0.5f));
    Frames(4, 0.1);
    EXPECT_EQ(Graphic(*skill).CurrentAnimation(0), "");
    Frames(2, 0.1);
    EXPECT_EQ(Graphic(*skill).CurrentAnimation(0), "animation");
}

} // namespace
} // namespace velmora
