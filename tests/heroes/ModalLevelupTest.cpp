/*
 * Checks the level-up dialog, from the gain texts worked out of two class rows to its behaviour
 * over a battle at changed speed. The table cases hand pairs of rows straight to GainTexts; the
 * others store a hero in the user info and open the dialog, which reads it from there. The
 * background animation is followed by stepping frames and watching the sprite's name. The time
 * scale is global, so the fixture puts it back after each test.
 */
#include "heroes/ModalLevelup.h"

#include "ItemsFixture.h"
#include "foundation/GameSceneManager.h"
#include "heroes/ObjHero.h"
#include "heroes/wgHeroStat.h"
#include "platform/Log.h"
#include "platform/SpriteAtlas.h"
#include "platform/Time.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;

// ---- The gains of a level ----

struct GainCase {
    const char* label;
    // The text "null" parses to a null value and plays the part of a row that the class table does
    // not have.
    const char* prev;
    const char* cur;
    // In the column order hp, str, int, dex, luk; an empty text marks a column that did not rise.
    std::vector<std::string> texts;
};

void PrintTo(const GainCase& c, std::ostream* out) { *out << c.label; }

// A gain is the current column minus the previous one and is shown if positive: 112 - 100 gives
// "+12", while 90 - 100 and 10 - 10 give an empty text, not "-10" or "+0". Numbers stored as text
// count too, even mixed: "10" against 11 gives "+1".
const GainCase kGainCases[] = {
    { "EveryColumnRises", R"({"hp":100,"str":10,"int":10,"dex":10,"luk":10})",
        R"({"hp":112,"str":12,"int":11,"dex":13,"luk":11})", { "+12", "+2", "+1", "+3", "+1" } },
    { "SameLuckIsEmptyNotPlusZero", R"({"hp":100,"str":10,"int":10,"dex":10,"luk":10})",
        R"({"hp":110,"str":11,"int":11,"dex":11,"luk":10})", { "+10", "+1", "+1", "+1", "" } },
    { "AFallIsEmpty", R"({"hp":100,"str":10,"int":10,"dex":10,"luk":10})",
        R"({"hp":90,"str":10,"int":9,"dex":11,"luk":10})", { "", "", "", "+1", "" } },
    { "ColumnsAsText", R"({"hp":"100","str":"10","int":10,"dex":10,"luk":10})",
        R"({"hp":"130","str":11,"int":10,"dex":10,"luk":10})", { "+30", "+1", "", "", "" } },
    { "MissingPreviousRow", "null", R"({"hp":110,"str":11,"int":11,"dex":11,"luk":11})", { "", "", "", "", "" } },
    { "MissingCurrentRow", R"({"hp":100,"str":10,"int":10,"dex":10,"luk":10})", "null", { "", "", "", "", "" } },
};

class LevelupGains : public ::testing::TestWithParam<GainCase> { };

TEST_P(LevelupGains, ShowOnlyWhatTheLevelRaised)
{
    // Whole vectors are compared, so a null row must still yield five texts.
    EXPECT_EQ(ModalLevelup::GainTexts(Json::Parse(GetParam().prev).value, Json::Parse(GetParam().cur).value),
        GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(Rows, LevelupGains, ::testing::ValuesIn(kGainCases),
    [](const auto& info) { return std::string(info.param.label); });

// ---- The dialog over the battle ----

// The dialog opened through its entry point over a stored hero, on the game's class table.
class ModalLevelupTest : public testing::ItemsFixture {
protected:
    void TearDown() override
    {
        // Also runs after an ASSERT has ended a test early, so a changed speed can't reach the
        // next test.
        platform::Time::SetTimeScale(1);
        ItemsFixture::TearDown();
    }

    ModalLevelup* Open(const char* hero)
    {
        // Has to come before the dialog is opened; the other way round it would be filled from
        // whatever hero was stored earlier.
        store->UserInfo.Set("hero", Parse(hero));
        platform::GameObject* dialog = popup->AddModalLevelup(&screen->transform());
        EXPECT_NE(dialog, nullptr);
        return dialog ? dialog->GetComponent<ModalLevelup>() : nullptr;
    }

    static std::vector<std::string> Gains(const ModalLevelup& modal)
    {
        std::vector<std::string> texts;
        for (const auto& text : modal.txtStatup)
            texts.push_back(text->text());
        return texts;
    }

    static std::string BackImage(const ModalLevelup& modal)
    {
        // A missing sprite reads as an empty name, so it shows up as a text mismatch and not as a
        // crash.
        const platform::Sprite* sprite = modal.imgBackEffect->sprite();
        return sprite ? sprite->name : std::string();
    }
};

TEST_F(ModalLevelupTest, ShowsTheNewLevelAndTheGainsOfTheClassRows)
{
    ModalLevelup* modal = Open(R"({"classCode":200,"level":3,"abilities":{"1":1500,"6":150,"7":120}})");
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->txtLv->text(), "3");
    EXPECT_EQ(modal->txtCP->text(), "+3");
    // These are the differences between the class rows of levels 2 and 3; the abilities in the
    // record feed the stat rows further down.
    EXPECT_EQ(Gains(*modal), (std::vector<std::string> { "+10", "+1", "+1", "+1", "+1" }));
    EXPECT_EQ(modal->objHero->GetHeroInfo()["level"].AsInt(), 3) << "the figure shows the stored hero";
    // The template's rows: the attacks first, the hit points last, from the hero's abilities.
    ASSERT_EQ(modal->mHerostat.size(), 5u);
    // Ability 7 is the low end and ability 6 the high end of the range, hence 120 before 150.
    EXPECT_EQ(modal->mHerostat.front()->txtStatValue->text(), "120 ~ 150");
    EXPECT_EQ(modal->mHerostat.back()->txtStatValue->text(), "1,500");
}

TEST_F(ModalLevelupTest, AtLevelOneThePreviousRowIsTheSameRow)
{
    ModalLevelup* modal = Open(R"({"classCode":200,"level":1})");
    ASSERT_NE(modal, nullptr);
    // There is no level 0 to compare with, so level 1 is taken against itself and the differences
    // are all 0.
    EXPECT_EQ(Gains(*modal), std::vector<std::string>(5, ""));
}

TEST_F(ModalLevelupTest, AClassWithoutRowsLeavesTheGainsEmptyWithOneLine)
{
    platform::LogCapture log;
    ModalLevelup* modal = Open(R"({"classCode":999,"level":20})");
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->txtLv->text(), "20");
    EXPECT_EQ(Gains(*modal), std::vector<std::string>(5, ""));
    // Level 19 is the hero's 20 minus one; two missing rows still make a single line.
    EXPECT_EQ(log.Count("[ModalLevelup] no class rows for class 999 at levels 19 and 20"), 1);
}

TEST_F(ModalLevelupTest, TheBackgroundChangesEverySixthFrameWhateverTheSpeed)
{
    ModalLevelup* modal = Open(R"({"classCode":200,"level":2})");
    ASSERT_NE(modal, nullptr);
    // At triple speed a count based on scaled time would change the image early, which the spacing
    // checks below would catch.
    platform::Time::SetTimeScale(3);
    // The frame of each change and the image it shows.
    std::vector<int> frames;
    std::vector<std::string> images;
    std::string shown = BackImage(*modal);
    EXPECT_EQ(shown, "lvup_01") << "the template's image until the first change";
    // Nineteen frames are enough for three changes even if the first comes as late as frame 7: 7,
    // 13, 19.
    for (int frame = 1; frame <= 19; ++frame) {
        Frames(1);
        if (BackImage(*modal) != shown) {
            shown = BackImage(*modal);
            frames.push_back(frame);
            images.push_back(shown);
        }
    }
    EXPECT_EQ(images, (std::vector<std::string> { "lvup_02", "lvup_03", "lvup_01" }));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1] - frames[0], 6);
    EXPECT_EQ(frames[2] - frames[1], 6);
    // An upper bound is enough here: where the count starts against the first stepped frame is
    // left open, the spacing of six is not.
    EXPECT_LE(frames[0], 7) << "five counted frames, the sixth changes";
}

TEST_F(ModalLevelupTest, NextAnimationAdvancesAtOnceAndKeepsTheFrameCount)
{
    ModalLevelup* modal = Open(R"({"classCode":200,"level":2})");
    ASSERT_NE(modal, nullptr);
    Frames(3);
    // Taken while a count is under way, so that a NextAnimation which restarted it would fail the
    // last check.
    const int frame = modal->mFrame;
    std::vector<std::string> images;
    for (int i = 0; i < 4; ++i) {
        modal->NextAnimation();
        images.push_back(BackImage(*modal));
    }
    // Three images run in a ring: from lvup_01 four calls give 02, 03, 01 and 02 again.
    EXPECT_EQ(images, (std::vector<std::string> { "lvup_02", "lvup_03", "lvup_01", "lvup_02" }));
    EXPECT_EQ(modal->mFrame, frame);
}

TEST_F(ModalLevelupTest, ClaimRestoresNormalSpeedAndReturnsToTheLobby)
{
    platform::GameObject* lobby = platform::GameObject::Create("Lobby");
    // Hidden at first, so that finding it active later proves the claim showed it.
    lobby->SetActive(false);
    GameSceneManager::objMain = lobby;
    ModalLevelup* modal = Open(R"({"classCode":200,"level":2})");
    ASSERT_NE(modal, nullptr);
    // A Ref tests false once its object is destroyed, so it can still be asked after the dialog
    // has gone, when the modal pointer can't.
    platform::Ref<platform::GameObject> dialog = &modal->gameObject();
    Frames(1);
    HoldBackKey(2);
    EXPECT_TRUE(dialog) << "the back key does not close it";

    platform::Time::SetTimeScale(2);
    ASSERT_TRUE(platform::ui::Tap(modal->btnClaim));
    // Read straight after the tap with no frame between: the speed and the lobby are restored
    // within the click, while the dialog's removal is checked one frame later.
    EXPECT_EQ(platform::Time::timeScale(), 1);
    EXPECT_TRUE(lobby->activeSelf()) << "the lobby is shown again";
    Frames(1);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(popup->ModalCount(), 0);
    EXPECT_EQ(TakeButtonSounds(), 1);
}

} // namespace
} // namespace velmora
