/*
 * Plays single damage pop-ups from the wgDamage prefab and checks their digits, labels, movement,
 * growth and lifetime. One form of SetState starts a number with an optional label, the other
 * starts a label alone. The tests then advance frames and read the panel, which stays hidden
 * during a short lead-in and is hidden again at the end. The same pop-up object is reused for
 * consecutive calls, so several tests check that nothing of the previous one remains.
 */
#include "battle/wgDamage.h"
#include "foundation/PrefabLoader.h"
#include "foundation/PopupFixture.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteAtlas.h"
#include "platform/Template.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using DEN = Common::DAMAGE_EFFECT_NUM;
using DS = Common::DAMAGE_STATE;
using Team = Common::eTeamType;

class wgDamageTest : public testing::PopupFixture {
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        anchor = platform::GameObject::Create("Anchor");
        anchor->transform().SetParent(&screen->transform());
        // Set in world space after parenting, so the anchor is at (300, 700) wherever the screen
        // lies. The movement checks are measured from this point.
        anchor->transform().SetPosition({ 300, 700, 0 });
        auto prefab = PrefabLoader::GetPrefab("wgDamage");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null damage pointer.
        ASSERT_NE(prefab, nullptr);
        damage = prefab->InstantiateAs<wgDamage>(&anchor->transform());
        ASSERT_NE(damage, nullptr);
        damage->Init();
    }
    void TearDown() override
    {
        platform::Time::SetTimeScale(1);
        PopupFixture::TearDown();
    }

    platform::GameObject* Panel() const { return damage->objPanel.Get(); }
    bool PanelShown() const { return Panel()->activeSelf(); }
    // The sprite names of the digit images the player sees, in order.
    std::vector<std::string> Digits() const
    {
        std::vector<std::string> shown;
        // Looks at the whole parent chain, since a digit under a hidden parent is not visible even
        // if its own switch is on. Empty references are skipped because a test may resize the
        // list.
        for (const auto& ref : damage->imgDamageNum) {
            const platform::Image* digit = ref.Get();
            if (digit && digit->gameObject().activeInHierarchy() && digit->sprite())
                shown.push_back(digit->sprite()->name);
        }
        return shown;
    }
    // The indices of the label images switched on (the panel itself may still be hidden).
    std::vector<int> Labels() const
    {
        std::vector<int> shown;
        // Tests only the label's own switch, so a label can be checked straight after SetState,
        // without waiting for the panel to appear.
        for (int i = 0; i < static_cast<int>(damage->imgStateFont.size()); ++i)
            if (damage->imgStateFont[i].Get()->gameObject().activeSelf())
                shown.push_back(i);
        return shown;
    }
    // Frames of a twentieth of a second.
    static void Twentieths(int count) { Frames(count, 0.05); }

    platform::GameObject* anchor = nullptr;
    wgDamage* damage = nullptr;
};

// digitImages is the number of image slots the pop-up may use; digits and labels are what should
// then be visible.
struct NumberCase {
    const char* name;
    DEN kind;
    int amount;
    size_t digitImages;
    std::vector<std::string> digits;
    std::vector<int> labels;
};
void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }

class wgDamageNumberTest : public wgDamageTest, public ::testing::WithParamInterface<NumberCase> { };

TEST_P(wgDamageNumberTest, ShowsTheDigitsOfItsKindAndItsLabel)
{
    const NumberCase& c = GetParam();
    // Has to precede SetState, which spreads the amount over the images that are there.
    damage->imgDamageNum.resize(c.digitImages);
    damage->SetState(c.kind, c.amount, Team::TT_MONSTER);
    // Five frames make 0.25 s, enough to get past the lead-in while the pop-up is still playing.
    Twentieths(5);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Digits(), c.digits);
    EXPECT_EQ(Labels(), c.labels);
}

// The part of a sprite name before the underscore follows the kind, the part after it is the
// digit: critical 907 reads 1_9, 1_0, 1_7. With too few images the trailing digits are dropped, so
// 1234 on three images shows 1, 2, 3. Zero still shows one digit.
INSTANTIATE_TEST_SUITE_P(Numbers, wgDamageNumberTest,
    ::testing::Values(NumberCase { "HealOfZero", DEN::heal, 0, 7, { "2_0" }, {} },
        NumberCase { "FourDigitsOnSeven", DEN::hit, 1234, 7, { "0_1", "0_2", "0_3", "0_4" }, {} },
        NumberCase { "FourDigitsOnThreeKeepTheLeading", DEN::hit, 1234, 3, { "0_1", "0_2", "0_3" }, {} },
        NumberCase { "CriticalWithItsLabel", DEN::critical, 907, 7, { "1_9", "1_0", "1_7" }, { 0 } },
        NumberCase { "BlockWithItsLabel", DEN::block, 15, 7, { "4_1", "4_5" }, { 1 } },
        NumberCase { "PoisonInItsSprites", DEN::poison, 40, 7, { "3_4", "3_0" }, {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(wgDamageTest, LabelNeverShowsDigitsAfterANumber)
{
    damage->SetState(DEN::hit, 88, Team::TT_HERO);
    // Forty frames are 2 s, longer than the 1.7 s a hit lasts, so the number has played out before
    // the label starts.
    Twentieths(40);
    ASSERT_FALSE(PanelShown());
    damage->SetState(DS::miss, Team::TT_HERO);
    Twentieths(5);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(damage->objDamage.Get()->activeSelf());
    EXPECT_EQ(Labels(), std::vector<int> { 2 });
}

TEST_F(wgDamageTest, BlockAndCriticalLabelsAreNumbersOnly)
{
    // The label-only call lights nothing for these two states; their labels appear when SetState
    // is given a number of that kind.
    for (DS state : { DS::block, DS::critical }) {
        damage->SetState(state, Team::TT_HERO);
        EXPECT_TRUE(Labels().empty());
    }
    damage->SetState(DS::counterAttack, Team::TT_HERO);
    EXPECT_EQ(Labels(), std::vector<int> { 3 });
    // Follows the counter-attack without a pause, so a result of label 4 alone also shows that
    // label 3 was switched off.
    damage->SetState(DS::doubleAttack, Team::TT_HERO);
    EXPECT_EQ(Labels(), std::vector<int> { 4 });
}

// number selects which form of SetState is called. The test reads kind only if it is true and
// state only if it is false; seconds is game time.
struct LifetimeCase {
    const char* name;
    bool number;
    DEN kind;
    DS state;
    double seconds;
};
void PrintTo(const LifetimeCase& c, std::ostream* out) { *out << c.name; }

class wgDamageLifetimeTest : public wgDamageTest, public ::testing::WithParamInterface<LifetimeCase> { };

// At double speed every pop-up plays out in half the real time: its waits are game time.
TEST_P(wgDamageLifetimeTest, PanelIsHiddenWhenThePopUpHasPlayedOut)
{
    const LifetimeCase& c = GetParam();
    platform::Time::SetTimeScale(2);
    if (c.number)
        damage->SetState(c.kind, 12, Team::TT_MONSTER);
    else
        damage->SetState(c.state, Team::TT_MONSTER);
    EXPECT_FALSE(PanelShown()) << "hidden until the lead-in is over";
    // Hundredths of a real second, fine enough that a frame's lateness after each wait stays
    // well inside the 0.1 s margins.
    const int framesShown = static_cast<int>((c.seconds - 0.1) / 2 / 0.01 + 0.5);
    // For a hit of 1.7 s this is 80 frames: 0.8 s of real time, or 1.6 s of game time. The ten
    // frames below add 0.2 s and end at 1.8 s.
    Frames(framesShown, 0.01);
    EXPECT_TRUE(PanelShown()) << "still shown 0.1 s before the end";
    Frames(10, 0.01);
    EXPECT_FALSE(PanelShown()) << "hidden 0.1 s after the end";
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, wgDamageLifetimeTest,
    ::testing::Values(LifetimeCase { "Hit", true, DEN::hit, DS::miss, 1.7 },
        LifetimeCase { "Critical", true, DEN::critical, DS::miss, 1.7 },
        LifetimeCase { "Block", true, DEN::block, DS::miss, 1.7 },
        LifetimeCase { "CounterAttack", false, DEN::hit, DS::counterAttack, 1.5 },
        LifetimeCase { "DoubleAttack", false, DEN::hit, DS::doubleAttack, 1.5 },
        LifetimeCase { "Miss", false, DEN::hit, DS::miss, 1.2 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(wgDamageTest, MovesDependOnTheSide)
{
    damage->SetState(DEN::block, 5, Team::TT_HERO);
    Twentieths(12);
    EXPECT_NEAR(Panel()->transform().position().x, 320, 1e-3) << "a hero's blocked number slides to +x";
    // Starts after 0.6 s, while the first pop-up is still playing. The panel must return to the
    // anchor at once, as no frame runs before the next check.
    damage->SetState(DEN::block, 5, Team::TT_MONSTER);
    EXPECT_NEAR(Panel()->transform().position().x, 300, 1e-3) << "a new pop-up starts on the anchor";
    Twentieths(12);
    EXPECT_NEAR(Panel()->transform().position().x, 280, 1e-3);

    damage->SetState(DS::miss, Team::TT_HERO);
    // 1.5 s is longer than the 1.2 s a miss lasts, so the drift is complete. The hidden panel
    // keeps its last position, 50 to the left of the anchor and 50 above it.
    Twentieths(30);
    const platform::Vec3 end = Panel()->transform().position();
    EXPECT_NEAR(end.x, 250, 1e-3) << "a hero's miss drifts to -x";
    EXPECT_NEAR(end.y, 750, 1e-3);
}

TEST_F(wgDamageTest, CriticalGrowsFromASmallerSize)
{
    damage->SetState(DEN::critical, 5, Team::TT_MONSTER);
    Twentieths(5);
    // The tolerance allows for the size at 0.25 s not being an exact value. At 0.5 s the
    // comparison is exact, so the growth has to finish on 1 and not merely near it.
    EXPECT_NEAR(Panel()->transform().localScale().x, 0.3f, 0.05f);
    Twentieths(5);
    EXPECT_EQ(Panel()->transform().localScale().x, 1.0f);
    EXPECT_EQ(Panel()->transform().localScale().y, 1.0f);
}

} // namespace
} // namespace velmora
