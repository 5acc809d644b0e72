/*
 * Checks the field dialog in two parts. The first feeds CalcExpProb with field records and parties
 * and compares experience and drop chance, which are products of a base value, a party factor and
 * one level-gap factor for each hero. The second opens the dialog, plays the server's answers to
 * it and looks at the texts, the queued requests and the hand-over to battle. Both rest on the
 * sample tables, and the helpers at the top build their records.
 */
#include "foundation/GameSceneManager.h"
#include "heroes/ItemsFixture.h"
#include "platform/Ui.h"
#include "world/ModalFieldInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using platform::Json;

// The field's ten chest chances, the first carrying `first` and the others nothing.
std::string Chests(const char* first)
{
    // `first` goes in unquoted as a JSON number. The result has no braces around it, so callers
    // can splice it into a larger object.
    std::string chests = std::string(R"("301001":)") + first;
    for (int code = 301002; code <= 301010; ++code)
        chests += ",\"" + std::to_string(code) + "\":0";
    return chests;
}

Json Record(int xp, int level, const char* firstChest)
{
    auto parsed = Json::Parse(R"({"code":1020001,"level":)" + std::to_string(level) + R"(,"xp":)" + std::to_string(xp)
        + "," + Chests(firstChest) + "}");
    return parsed.value;
}

// Ids run "m0", "m1" and so on, which the entry request is later checked against. A count of 0
// gives an empty array, the hero alone.
Json Mercenaries(int count, int level)
{
    Json parties = Json::Array();
    for (int i = 0; i < count; ++i) {
        Json hero = Json::Object();
        hero.Set("_id", Json("m" + std::to_string(i)));
        hero.Set("level", Json(level));
        parties.Add(hero);
    }
    return parties;
}

// The sample tables: party factors 1, 1.1, 1.2, 1.3 (xp) and 1, 1.05, 1.1, 1.15 (drop); gap
// rows -5 (0.5, 0.6), 0 (1, 1), 5 (0.8, 0.9), 10 (0.3, 0.5).
struct GainsCase {
    // Becomes the test's name suffix, so it must be unique and free of spaces and punctuation.
    const char* name;
    int xp;
    const char* chest;
    // 1, 2 and 3 take 0, 1 and 2 off every level gap.
    int difficulty;
    int ownLevel;
    // Hired heroes only; the party row is the one for this count plus the own hero.
    int mercenaries;
    int mercenaryLevel;
    int exp;
    int dropPercent;
};

// Inside velmora, plain testing means velmora::testing, so GoogleTest's own names need the leading
// colons.
class ModalFieldInfoGains : public testing::ItemsFixture, public ::testing::WithParamInterface<GainsCase> { };

TEST_P(ModalFieldInfoGains, SinglePrecisionRoundedDown)
{
    const GainsCase& c = GetParam();
    // The field's level is fixed at 20, so a hero's gap is its level minus 20, less the
    // difficulty's share.
    const auto gains = ModalFieldInfo::CalcExpProb(Record(c.xp, 20, c.chest), c.difficulty, c.ownLevel,
        Mercenaries(c.mercenaries, c.mercenaryLevel));
    EXPECT_EQ(gains.exp, c.exp);
    EXPECT_EQ(gains.dropPercent, c.dropPercent);
}

INSTANTIATE_TEST_SUITE_P(Parties, ModalFieldInfoGains,
    ::testing::Values(
        // Alone: the row for one hero, the own gap 0 row.
        GainsCase { "OwnHeroAlone", 200, "0.5", 1, 20, 0, 0, 200, 50 },
        // Three hired: the row for four and three more gap factors (gaps 5, so 0.8 and 0.9 each).
        GainsCase { "ThreeMercenaries", 1000, "0.5", 1, 20, 3, 25, 665, 41 },
        // Hard takes 2 off every gap: 10 levels above is the gap 8, the row of 5, not of 10.
        GainsCase { "HardGapEight", 1000, "0.5", 3, 30, 0, 0, 800, 45 },
        GainsCase { "GapBelowEveryRow", 300, "0.2", 1, 10, 0, 0, 300, 20 },
        GainsCase { "ExperienceRoundedDown", 413, "0.5", 1, 30, 0, 0, 123, 25 },
        GainsCase { "DropRoundedDown", 100, "0.0456", 1, 20, 0, 0, 100, 4 },
        // 90 x 1.3 is 116.99999 in single precision (117 in double).
        GainsCase { "SinglePrecision", 90, "0.5", 1, 20, 3, 20, 116, 57 },
        // No row for five heroes: the party counts 1.
        GainsCase { "MissingPartyRow", 100, "0.5", 1, 20, 4, 20, 100, 50 }),
    [](const auto& info) { return std::string(info.param.name); });

// The one chance present stands under the third code, so reading the first chest alone would give
// 0. Own level and field level are both 1, which leaves the gap at 0 and the 0.25 unscaled.
TEST(ModalFieldInfoGainsRecord, AMissingChestKeyCountsZero)
{
    auto parsed = Json::Parse(R"({"level":1,"xp":10,"301003":0.25})");
    const auto gains = ModalFieldInfo::CalcExpProb(parsed.value, 1, 1, Json::Array());
    EXPECT_EQ(gains.dropPercent, 25);
}

class ModalFieldInfoTest : public testing::ItemsFixture {
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        store->UserInfo.Set("numInventory", Json(2));
        // The same level as the test records, so the own gap comes from the difficulty alone.
        store->UserInfo["hero"].Set("level", Json(20));
    }
    void TearDown() override
    {
        // Entering battle hides the lobby in a static member; it is brought back here so that the
        // next test does not start with it hidden.
        if (GameSceneManager::objMain)
            GameSceneManager::GoMain();
        Frames(2);
        ItemsFixture::TearDown();
    }
    ModalFieldInfo* Open(int mercenaries = 2, int difficulty = 2)
    {
        platform::GameObject* dialog = popup->AddModalFieldInfo(&screen->transform(), 1020001, difficulty, Mercenaries(mercenaries, 22));
        Frames(1);
        return dialog ? dialog->GetComponent<ModalFieldInfo>() : nullptr;
    }
    void FillInventory(int items)
    {
        Json inventory = Json::Array();
        for (int i = 0; i < items; ++i)
            inventory.Add(Parse(R"({"_id":"i)" + std::to_string(i) + R"(","code":303001,"group":303,"amount":1})"));
        store->InventoryInfo = inventory;
    }
    bool Press(const platform::Ref<platform::Button>& button)
    {
        // Clears the loading cover first, so that a second tap is stopped by the dialog itself and
        // not by the cover.
        CloseAnyLoading();
        return platform::ui::Tap(button);
    }
    static Json RunAnswer()
    {
        return Parse(R"({"result":true,"fieldId":"run-1","fieldCode":1020001,"difficulty":2,"stageSize":3,"areas":[],"parties":[{"_id":"me"}]})");
    }
};

TEST_F(ModalFieldInfoTest, AsksForTheDetailsAndShowsThem)
{
    ModalFieldInfo* details = Open(2, 2);
    ASSERT_NE(details, nullptr);
    const auto asked = Queued("/worldmap/getFieldDetailInfo");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["fieldCode"].AsInt(), 1020001);
    EXPECT_EQ(asked[0]["difficulty"].AsInt(), 2);
    Answer("/worldmap/getFieldDetailInfo", Parse(R"({"result":true,"fieldInfo":{"code":1020001,"level":20,"size":4,
        "monster_min":3,"monster_max":6,"xp":1000,)" + Chests("0.5") + "}}"));
    EXPECT_EQ(details->txtFieldName->text(), platform::Localization::Get("field_1020001"));
    EXPECT_EQ(details->txtLevel->text(), "20");
    EXPECT_EQ(details->txtSize->text(), "4 x 4");
    EXPECT_EQ(details->txtMonster->text(), "3 ~ 6");
    EXPECT_EQ(details->txtParty->text(), "2~3");
    EXPECT_EQ(details->imgDifficulty->sprite(), ResourcesManager::GetDifficultyIcon(Common::DIFFICULTY::normal));
    // Normal takes 1 off: own gap -1 and mercenary gaps 1 use the row of -5 (0.5, 0.6) and of 0.
    EXPECT_EQ(details->txtExp->text(), "600");
    // For three heroes the party factors are 1.2 and 1.1: 1000 x 1.2 x 0.5 is 600, and 0.5 x 1.1 x
    // 0.6 is 0.33.
    EXPECT_EQ(details->txtDropRate->text(), "33 %");
}

TEST_F(ModalFieldInfoTest, AFalseDetailsAnswerKeepsTheTemplateTexts)
{
    ModalFieldInfo* details = Open();
    const std::string before = details->txtExp->text();
    Answer("/worldmap/getFieldDetailInfo", Parse(R"({"result":false})"));
    EXPECT_EQ(details->txtExp->text(), before);
}

TEST_F(ModalFieldInfoTest, AFullInventoryEnters)
{
    ModalFieldInfo* details = Open(2);
    // Filled after opening, so the count is taken when the button is pressed. With numInventory at
    // 2, 12 items still enter and 13 do not.
    FillInventory(12);
    ASSERT_TRUE(Press(details->btnStart));
    const auto sent = Queued("/battle/enter/field");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["fieldCode"].AsInt(), 1020001);
    EXPECT_EQ(sent[0]["difficulty"].AsInt(), 2);
    // Only the hired heroes' ids are sent, in party order; the own hero is not among them.
    EXPECT_EQ(sent[0]["parties"].Dump(), R"(["m0","m1"])");
    // Gives a refusal dialog the frame it would need to appear before its absence is checked.
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalInfo"), 0);
}

TEST_F(ModalFieldInfoTest, OneItemOverTheCapacityIsRefusedBeforeAnyRequest)
{
    ModalFieldInfo* details = Open(2);
    FillInventory(13);
    ASSERT_TRUE(Press(details->btnStart));
    Frames(1);
    EXPECT_TRUE(Queued("/battle/enter/field").empty());
    EXPECT_EQ(OpenDialogs("ModalInfo"), 1);
}

TEST_F(ModalFieldInfoTest, ASecondStartWaitsForTheFirstAnswer)
{
    ModalFieldInfo* details = Open();
    Press(details->btnStart);
    Press(details->btnStart);
    EXPECT_EQ(Queued("/battle/enter/field").size(), 1u);
}

TEST_F(ModalFieldInfoTest, TheKeptRunGoesToBattleAndClosesTheDialog)
{
    Open();
    // Nothing is pressed here: the answer alone makes the open dialog go on to battle.
    Answer("/battle/enter/field", RunAnswer());
    Frames(1);
    EXPECT_TRUE(GameSceneManager::objMain) << "the lobby is hidden for the battle scene";
    EXPECT_FALSE(store->mIsDungeon);
    EXPECT_EQ(OpenDialogs("ModalFieldInfo"), 0);
}

TEST_F(ModalFieldInfoTest, ARunTheStoreRefusedStartsNothing)
{
    Open();
    // The result is true, but the run lacks its field code, difficulty, stage size and parties.
    // The dialog must go by whether the store kept the run, not by the result flag.
    Answer("/battle/enter/field", Parse(R"({"result":true,"fieldId":"run-2","areas":[]})"));
    Frames(1);
    EXPECT_FALSE(GameSceneManager::objMain);
    EXPECT_EQ(OpenDialogs("ModalFieldInfo"), 1);
}

TEST_F(ModalFieldInfoTest, TheBackKeyClosesWithoutEntering)
{
    Open();
    HoldBackKey(1);
    EXPECT_EQ(OpenDialogs("ModalFieldInfo"), 0);
    EXPECT_TRUE(Queued("/battle/enter/field").empty());
}

TEST_F(ModalFieldInfoTest, TheTutorialFindsTheStartButton)
{
    Open();
    // The lookup goes by object names from the root, so renaming or moving one of these objects
    // breaks it.
    EXPECT_NE(screen->transform().root().Find("ModalFieldInfo/imgBottom/btnStart"), nullptr);
}

} // namespace
} // namespace velmora
