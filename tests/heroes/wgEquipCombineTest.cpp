/*
 * Drives the combining tab of the inventory page through taps and prepared server answers, then
 * reads back its panels, texts, chosen materials and outgoing requests. The usual path is to pick
 * materials, answer the request for the grade chances, tap the combine button and answer the
 * combine request. An answer has to follow the pick that asked for it, because the tab turns to
 * the combine or the select panel on the strength of that answer. The automatic choice is tested
 * on inventories written straight into the store and then redrawn by the page. The last test
 * stands apart from the tab and covers only how a fraction is written as a percentage.
 */
#include "UpgradeTabFixture.h"

#include "foundation/ModalYesNo.h"
#include "heroes/ModalEquipItem.h"
#include "heroes/PercentText.h"
#include "heroes/wgEquipCombine.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;

class CombineTest : public testing::UpgradeTabFixture {
protected:
    void SetUp() override
    {
        // The base fixture builds the page, so it must run before a tab can be opened and its
        // pointer read.
        UpgradeTabFixture::SetUp();
        OpenTab(3);
        tab = page->equipmentCombine.equipCombine.Get();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the pointer without testing it again.
        ASSERT_NE(tab, nullptr);
    }
    // The argument is pasted as raw JSON behind the combineInfo key. It can therefore be an object
    // of chances by grade or, to test a malformed answer, a value of another type.
    void Chances(const char* combineInfo)
    {
        Answer("/item/combine/info", Parse(std::string(R"({"result":true,"combineInfo":)") + combineInfo + "}"));
    }
    // The texts come back in the order the tab holds them, so index 0 belongs to grade "1" and
    // index 1 to grade "2".
    std::vector<std::string> PercentTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& text : tab->txtGradePercent)
            texts.push_back(text->text());
        return texts;
    }

    wgEquipCombine* tab = nullptr;
};

TEST_F(CombineTest, ChancesShowTheCombinePanelAndAllZeroKeepsTheSelectPanel)
{
    Pick("ring");
    Pick("boots");
    // Fractions become percentages with only the decimals they need: 0.125 reads "12.5 %" and 0.07
    // reads "7 %". Zero grades are still written, as "0 %".
    Chances(R"({"1":0,"2":0.07,"3":0.125,"4":0.805,"5":0})");
    EXPECT_EQ(PercentTexts(), (std::vector<std::string> { "0 %", "7 %", "12.5 %", "80.5 %", "0 %" }));
    EXPECT_TRUE(tab->objPanelCombine->activeInHierarchy());
    EXPECT_FALSE(tab->objPanelSelect->activeInHierarchy());

    Pick("sword");
    Chances(R"({"1":0,"2":0,"3":0,"4":0,"5":0})");
    EXPECT_TRUE(tab->objPanelSelect->activeInHierarchy()) << "no grade is possible";
    EXPECT_FALSE(tab->objPanelCombine->activeInHierarchy());

    Pick("axe");
    Answer("/item/combine/info", Parse(R"({"result":false})"));
    EXPECT_TRUE(tab->objPanelSelect->activeInHierarchy());
    // The second text was "7 %" after the first answer and became "0 %" with the all-zero one.
    // That answer wrote its texts although it kept the select panel, and the refusal after it
    // changed none of them.
    EXPECT_EQ(PercentTexts()[1], "0 %") << "a refusal leaves the texts";

    Pick("axe");
    // Grades may be left out of the answer. One chance above zero is enough to bring up the
    // combine panel.
    Chances(R"({"1":0,"2":1})");
    ASSERT_TRUE(tab->objPanelCombine->activeInHierarchy());
    Pick("axe");
    // The panel was just seen open, so the select panel found below is the work of the malformed
    // answer and not left over. The capture has to exist before that answer comes in.
    platform::LogCapture log;
    Chances(R"("all of them")");
    EXPECT_TRUE(tab->objPanelSelect->activeInHierarchy());
    EXPECT_TRUE(log.Contains("combineInfo"));
}

TEST_F(CombineTest, AStonePickedTwiceIsSentTwice)
{
    // Requests from the set-up are taken out here, so that the next call returns only what the two
    // picks cause.
    Sent("/item/combine/info");
    Pick("stone");
    Pick("stone");
    const std::vector<Json> asked = Sent("/item/combine/info");
    // Two picks lead to one request, which carries both ids. A stack is thus listed once for each
    // unit used, not once with a count.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(Ids(asked[0]["itemIds"]), (std::vector<std::string> { "stone", "stone" }));
    // A possible grade is needed first, since the combine button belongs to the panel that this
    // answer opens.
    Chances(R"({"1":1})");
    ASSERT_TRUE(TapOn(tab->btnCombine));
    const std::vector<Json> combined = Sent("/item/combine");
    ASSERT_EQ(combined.size(), 1u);
    EXPECT_EQ(Ids(combined[0]["itemIds"]), (std::vector<std::string> { "stone", "stone" }));
}

TEST_F(CombineTest, AnEpicMaterialIsAskedAboutAndCancelKeepsEverything)
{
    Pick("ring");
    Pick("axe");
    Chances(R"({"2":0.5,"3":0.5})");
    ASSERT_TRUE(TapOn(tab->btnCombine));
    // The tap opens a question in place of sending the request, and only its answer decides
    // whether the materials are spent.
    auto* question = platform::FindObjectOfType<ModalYesNo>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->txtInfo->text(), platform::Localization::Get("checkMaterial"));
    ASSERT_TRUE(TapOn(question->btnNo));
    // A frame passes before the checks, so anything the dialog does on closing has happened by
    // then.
    Frames(1);
    EXPECT_TRUE(Sent("/item/combine").empty());
    EXPECT_EQ(tab->mMaterialCnt, 2);
    EXPECT_TRUE(tab->objPanelCombine->activeInHierarchy());
}

TEST_F(CombineTest, TheNewItemOpensAndEveryAnswerEmptiesTheSlots)
{
    Pick("ring");
    Pick("stone");
    Chances(R"({"2":1})");
    ASSERT_TRUE(TapOn(tab->btnCombine));
    // The answer changes the store in three ways: the ring is deleted, the stone's stack is set to
    // 2 and the item "new" is added. The grid is expected to show the first two without another
    // request.
    Answer("/item/combine", Parse(R"({"result":true,"deleteItems":["ring"],"updateItems":[
        {"_id":"stone","code":303002,"group":501,"grade":1,"amount":2,"equipState":0}],
        "item":{"_id":"new","code":500005,"group":330,"grade":2,"level":1,"exp":0,"equipState":0}})"));
    // The slots are checked before any frame runs, so the answer itself must have emptied them.
    // The dialog for the new item is looked for only after a frame.
    EXPECT_EQ(tab->mMaterialCnt, 0);
    EXPECT_TRUE(tab->objPanelSelect->activeInHierarchy());
    Frames(1);
    auto* dialog = platform::FindObjectOfType<ModalEquipItem>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mItemInfoData["_id"].AsString(), "new");
    EXPECT_FALSE(GridRecord("ring"));
    EXPECT_EQ(GridRecord("stone")["amount"].AsInt(), 2);
    EXPECT_FALSE(Marked("stone"));
}

// The automatic choice takes the five lowest grades of the unequipped gear.
TEST_F(CombineTest, AutomaticChoiceTakesOutChosenLowItemsAndSkipsChestsStonesAndWornGear)
{
    // The item "worn" and the stone both have grade 1 and would be among the five lowest if worn
    // gear or stones counted, so a missing filter changes the result. The two grade 4 items check
    // the upper end of the choice.
    store->SetInventory(Parse(R"([
        {"_id":"worn","code":500012,"group":211,"grade":1,"level":1,"exp":0,"equipState":1},
        {"_id":"r1","code":500004,"group":111,"grade":3,"level":1,"exp":0,"equipState":0},
        {"_id":"r2","code":500005,"group":330,"grade":3,"level":1,"exp":0,"equipState":0},
        {"_id":"n1","code":500006,"group":121,"grade":1,"level":1,"exp":0,"equipState":0},
        {"_id":"n2","code":500007,"group":122,"grade":1,"level":1,"exp":0,"equipState":0},
        {"_id":"m1","code":500008,"group":241,"grade":2,"level":1,"exp":0,"equipState":0},
        {"_id":"e1","code":500009,"group":231,"grade":4,"level":1,"exp":0,"equipState":0},
        {"_id":"e2","code":500010,"group":131,"grade":4,"level":1,"exp":0,"equipState":0},
        {"_id":"stone","code":303002,"group":501,"grade":1,"amount":3,"equipState":0},
        {"_id":"chest","code":301001,"amount":2}])"));
    // The page has to redraw from the replaced store before the picks, which look for cells of the
    // new items.
    page->SetInventory();
    Pick("r1");
    Pick("r2");
    ASSERT_TRUE(TapOn(tab->btnAutomaticSelection));
    // The five lowest are n1, n2, m1, r1, r2: the two rare ones were chosen and come out again.
    // The order among equal grades is free.
    std::vector<std::string> chosen = tab->MaterialIds();
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<std::string> { "m1", "n1", "n2" }));
    EXPECT_FALSE(Marked("r1"));
    EXPECT_TRUE(Marked("n1"));
    EXPECT_TRUE(TakeInfoDialogs().empty());
}

TEST_F(CombineTest, AutomaticChoiceWithFewCandidatesFillsOnlyThose)
{
    // Of the five entries only "a" and "b" are gear, and the status answer below rules out "a".
    // One candidate is left for five places, and the choice must cope with that.
    store->SetInventory(Parse(R"([
        {"_id":"a","code":500004,"group":111,"grade":2,"level":1,"exp":0,"equipState":0},
        {"_id":"b","code":500005,"group":330,"grade":1,"level":1,"exp":0,"equipState":0},
        {"_id":"stone","code":303002,"group":501,"grade":1,"amount":3,"equipState":0},
        {"_id":"chest","code":301001,"amount":2},
        {"_id":"egg","code":302001,"amount":1}])"));
    page->SetInventory();
    Answer("/item/enchant/status", Parse(R"({"result":true,"task":{"params":{"itemId":"a"}}})"));
    ASSERT_TRUE(TapOn(tab->btnAutomaticSelection));
    EXPECT_EQ(tab->MaterialIds(), (std::vector<std::string> { "b" })) << "the item under enchanting is no candidate";
}

TEST(PercentText, WritesTheChanceWithoutNoiseOrTrailingZeros)
{
    struct Case {
        double fraction;
        const char* text;
    };
    // The last two cases are about floating point. 0.1 * 3 is slightly more than 0.3 as a double,
    // yet must read "30 %". 1.0 / 3 has no end and is cut at 15 significant digits, two before the
    // point and thirteen after it.
    for (const Case& c : { Case { 0.07, "7 %" }, Case { 0.125, "12.5 %" }, Case { 0.25, "25 %" }, Case { 0, "0 %" }, Case { 1, "100 %" },
             Case { 0.1 * 3, "30 %" }, Case { 1.0 / 3, "33.3333333333333 %" } })
        EXPECT_EQ(PercentText::FromFraction(c.fraction), c.text) << c.fraction;
}

} // namespace
} // namespace velmora
