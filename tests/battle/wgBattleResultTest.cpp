/*
 * Checks the end of a battle: the result panel with a row per party member, and the strip that
 * collects chests during the fight. The panel takes the server's answer in SetResultInfo, scales
 * each kind of bar over the whole party, ranks the members and lists their chests, then passes the
 * answer on to the reward dialog. The strip sends each chest flying to a slot, and chests of one
 * code share a slot and a count. Both are put together by hand on the fixture's screen, so the
 * tests fill in the references that a scene would provide.
 */
#include "battle/ModalFieldClearReward.h"
#include "battle/wgBattleInventory.h"
#include "battle/wgBattleResult.h"
#include "battle/wgBattleResultSlot.h"
#include "foundation/wgChest.h"
#include "heroes/ItemsFixture.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/Ui.h"
#include "platform/UiGlue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;

// The leading digit goes up unless only zeros follow it: 1234 becomes 2000, while 1000 stays. 999
// gains a digit, a single digit is its own scale, and negative values give 0.
TEST(wgBattleResultSlotScale, RoundsUpToOneSignificantDigit)
{
    const std::pair<int64_t, int64_t> cases[] = { { 1234, 2000 }, { 999, 1000 }, { 1000, 1000 }, { 7, 7 }, { 0, 0 },
        { -5, 0 }, { 56, 60 }, { 1001, 2000 } };
    for (auto [value, scale] : cases)
        EXPECT_EQ(wgBattleResultSlot::RoundUpOneDigit(value), scale) << value;
}

// The result panel laid out by hand around its row container, over a party of the test's size.
class wgBattleResultTest : public testing::ItemsFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the panel is placed under its screen.
        ItemsFixture::SetUp();
        GameObject* panel = GameObject::Create("BattleResult", &screen->transform());
        // The panel starts hidden, so a test that finds it active knows that SetResultInfo showed
        // it.
        panel->SetActive(false);
        result = panel->AddComponent<wgBattleResult>();
        result->traPanelResultSlot = GameObject::Create("Slots", &panel->transform());
    }

    // Replaces the stored party with equal members. Their number matters, because the answer must
    // hold a record for each of them before rows are drawn.
    void Party(int members)
    {
        Json party = Json::Array();
        for (int i = 0; i < members; ++i)
            party.Add(Parse(R"({"classCode": 100, "level": 3, "abilities": {"1": 100}})"));
        store->mFieldInfo.PartyInfo = party;
    }
    // Rows in the order of the container's children. An entry is null if a child has no slot
    // component.
    std::vector<wgBattleResultSlot*> Rows() const
    {
        std::vector<wgBattleResultSlot*> rows;
        for (const auto& child : result->traPanelResultSlot->transform().children())
            rows.push_back(child->GetComponent<wgBattleResultSlot>());
        return rows;
    }
    static std::vector<wgChest*> Chests(const wgBattleResultSlot& row)
    {
        std::vector<wgChest*> icons;
        for (const auto& child : row.objChests->transform().children())
            icons.push_back(child->GetComponent<wgChest>());
        return icons;
    }

    wgBattleResult* result = nullptr;
};

TEST_F(wgBattleResultTest, BarsShareTheRoundedScaleAndTextsGroupThousands)
{
    Party(3);
    // In each record the fourth to seventh numbers are damage dealt, damage taken, healing and the
    // value that decides the rank.
    result->SetResultInfo(Parse(R"({"curPartyInfo": [[100, 90, 1, 1234, 10, 0, 3], [100, 0, 99, 800, 0, 0, 2],
        [100, 50, 1, 56, 5, 0, 1]], "chestDivide": [[0, 0, []], [0, 0, []], [0, 0, []]]})"));
    EXPECT_TRUE(result->gameObject().activeSelf());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The highest damage, 1234, rounds up to a scale of 2000 for all rows: 1234 / 2000 = 0.617,
    // 800 / 2000 = 0.4 and 56 / 2000 = 0.028.
    const float damage[] = { 0.617f, 0.4f, 0.028f };
    const char* texts[] = { "1,234", "800", "56" };
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(rows[i]->resultValue.size(), 3u);
        EXPECT_NEAR(rows[i]->resultValue[0].sliderValue->value(), damage[i], 1e-6) << "row " << i;
        EXPECT_EQ(rows[i]->resultValue[0].txtValue->text(), texts[i]);
        // Without any healing the scale itself is 0, so the bar must be set to empty without
        // dividing by it.
        EXPECT_EQ(rows[i]->resultValue[2].sliderValue->value(), 0) << "nobody healed: every healing bar is empty";
        EXPECT_EQ(rows[i]->resultValue[2].txtValue->text(), "0");
        EXPECT_TRUE(Chests(*rows[i]).empty());
    }
    EXPECT_NEAR(rows[0]->resultValue[1].sliderValue->value(), 10.0 / 10, 1e-6) << "taken 10, 0, 5 against 10";
}

TEST_F(wgBattleResultTest, EqualRankingValuesShareTheRank)
{
    Party(4);
    // The values are 50, 10, 50 and 5. Both 50s are first, and the tie uses up the second rank, so
    // 10 comes third with B and 5 fourth with C. The empty chestDivide does not keep the rows from
    // being drawn.
    result->SetResultInfo(Parse(R"({"curPartyInfo": [[1, 1, 1, 1, 0, 0, 50], [1, 1, 1, 1, 0, 0, 10],
        [1, 1, 1, 1, 0, 0, 50], [1, 1, 1, 1, 0, 0, 5]], "chestDivide": []})"));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    const char* letters[] = { "S", "B", "S", "C" };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(rows[i]->txtRank->text(), letters[i]) << "row " << i;
    // The back effect marks every holder of the top rank, so a tie lights up two rows.
    EXPECT_TRUE(rows[0]->objEffectBack->activeSelf());
    EXPECT_TRUE(rows[2]->objEffectBack->activeSelf());
    EXPECT_FALSE(rows[1]->objEffectBack->activeSelf());
    EXPECT_EQ(rows[0]->txtRank->color(), platform::Color::FromBytes(247, 33, 255, 255));
    EXPECT_EQ(rows[1]->txtRank->color(), platform::Color::FromBytes(0, 240, 255, 255));
}

TEST_F(wgBattleResultTest, ChestsCountByCodeIncludingTheTwelfthAndSkipUnknownOnes)
{
    Party(2);
    // Equal codes become one icon with a count, and icons stand in order of code rather than
    // arrival: 301001 comes before 301005 although it is listed later. 309999 belongs to no chest
    // and leaves no icon.
    result->SetResultInfo(Parse(R"({"curPartyInfo": [[1, 1, 1, 0, 0, 0, 1], [1, 1, 1, 0, 0, 0, 1]],
        "chestDivide": [[0, 0, [301005, 301001, 301001, 301001]], [0, 0, [301012, 309999]]]})"));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    const auto first = Chests(*rows[0]);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->mChestCode, Common::CHEST_CODE::chest_wood_1);
    EXPECT_EQ(first[0]->txtCnt->text(), "X3");
    EXPECT_TRUE(first[0]->txtCnt->gameObject().activeSelf());
    EXPECT_EQ(first[1]->mChestCode, Common::CHEST_CODE::chest_iron_2);
    // A single chest hides its count instead of showing X1.
    EXPECT_FALSE(first[1]->txtCnt->gameObject().activeSelf());
    const auto second = Chests(*rows[1]);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->mChestCode, Common::CHEST_CODE::chest_diamond);
}

TEST_F(wgBattleResultTest, ShortAnswerDrawsNoRows)
{
    Party(3);
    // One record for a party of three: no row is drawn at all, not even for the member whose
    // record is there.
    result->SetResultInfo(Parse(R"({"curPartyInfo": [[1, 1, 1, 0, 0, 0, 1]]})"));
    EXPECT_TRUE(Rows().empty());
}

TEST_F(wgBattleResultTest, GoRewardHidesThePanelAndOpensTheRewardDialogWithTheAnswer)
{
    Party(1);
    GameObject* go = GameObject::Create("btnGoReward", &result->transform());
    go->transform().SetLocalPosition({ 0, -800, 0 });
    go->AddComponent<platform::Image>();
    auto* button = go->AddComponent<platform::Button>();
    result->btnGoReward = button;
    result->gameObject().SetActive(true);
    Frames(1);
    // The panel was built without a prefab, so the test connects the button to its handler itself.
    platform::OnClick(result->btnGoReward, result, &wgBattleResult::OnClickGoReward);
    result->SetResultInfo(Parse(R"({"addedExp": 7, "curPartyInfo": [[1, 1, 1, 0, 0, 0, 1]], "chestDivide": [[0, 0, []]]})"));
    ASSERT_TRUE(platform::ui::Tap(result->btnGoReward));
    // The panel is hidden within the tap itself, while the dialog is looked for one frame later.
    EXPECT_FALSE(result->gameObject().activeSelf());
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalFieldClearReward"), 1);
}

// ---- Loot strip ----

// The strip laid out as the scene lays it out: the source chest icon and a few empty slots.
class wgBattleInventoryTest : public testing::ItemsFixture {
protected:
    // Chests take off from the source icon 300 units above the strip. With only two slots, two
    // different codes already fill it.
    void SetUp() override
    {
        ItemsFixture::SetUp();
        GameObject* strip = GameObject::Create("Inventory", &screen->transform());
        inventory = strip->AddComponent<wgBattleInventory>();
        GameObject* source = PrefabLoader::GetPrefab("wgChest")->Instantiate(&strip->transform());
        source->transform().SetLocalPosition({ 0, 300, 0 });
        inventory->objItemBoxParent = source;
        for (int i = 0; i < 2; ++i) {
            GameObject* slot = GameObject::Create("Slot" + std::to_string(i), &strip->transform());
            slot->transform().SetLocalPosition({ 100.0f * i, 0, 0 });
            inventory->objInven.emplace_back(slot);
        }
        Frames(1);
    }
    // Runs 240 frames so that every chest in the air reaches its slot before the checks.
    void Land() { Frames(4 * 60); }
    int Children(int slot) const
    {
        int count = 0;
        // Destroyed objects may still be listed among the children until they are cleaned up, so
        // those already marked are not counted.
        for (const auto& child : inventory->objInven[slot]->transform().children())
            count += child->IsMarkedDestroyed() ? 0 : 1;
        return count;
    }

    wgBattleInventory* inventory = nullptr;
    static constexpr int A = 301001;
    static constexpr int B = 303004;
};

TEST_F(wgBattleInventoryTest, ACodeSeenBeforeCountsOnItsSlot)
{
    inventory->GetItemBox(A);
    Land();
    EXPECT_EQ(inventory->mInvenBoxCnt, 1) << "the first chest stays in slot 0";
    inventory->GetItemBox(B);
    Land();
    // The second A flies as an icon of its own but adds to slot 0 when it lands, so three chests
    // take up two slots.
    inventory->GetItemBox(A);
    Land();

    EXPECT_EQ(inventory->mInvenBoxCnt, 2);
    ASSERT_NE(inventory->SlotIcon(0), nullptr);
    EXPECT_EQ(static_cast<int>(inventory->SlotIcon(0)->mChestCode), A);
    EXPECT_EQ(inventory->SlotIcon(0)->txtCnt->text(), "X2");
    EXPECT_EQ(static_cast<int>(inventory->SlotIcon(1)->mChestCode), B);
    EXPECT_FALSE(inventory->SlotIcon(1)->txtCnt->gameObject().activeSelf());
    EXPECT_EQ(Children(0), 1) << "the second copy went once it landed";
    const platform::Vec3 scale = inventory->SlotIcon(0)->transform().localScale();
    // The landed icon keeps its reduced size and sits exactly on its slot.
    EXPECT_FLOAT_EQ(scale.x, 0.4f);
    EXPECT_EQ(inventory->SlotIcon(0)->transform().position(), inventory->objInven[0]->transform().position());
}

TEST_F(wgBattleInventoryTest, FlightsInTheAirKeepTheirOwnSlots)
{
    // All three are sent before any lands. B must not take the slot A is flying to, and the second
    // A must find that slot although no icon rests there yet.
    inventory->GetItemBox(A);
    inventory->GetItemBox(B);
    inventory->GetItemBox(A);
    Land();
    // mInvenBoxCnt counts the slots in use, not the chests.
    EXPECT_EQ(inventory->mInvenBoxCnt, 2);
    EXPECT_EQ(static_cast<int>(inventory->SlotIcon(0)->mChestCode), A);
    EXPECT_EQ(inventory->SlotIcon(0)->mCnt, 2);
    EXPECT_EQ(static_cast<int>(inventory->SlotIcon(1)->mChestCode), B);
    EXPECT_EQ(inventory->SlotIcon(1)->mCnt, 1);
}

TEST_F(wgBattleInventoryTest, AFullStripOrACodeOfZeroFliesNothing)
{
    // A and B take both slots, so a third code has nowhere to go.
    inventory->GetItemBox(A);
    inventory->GetItemBox(B);
    Land();
    inventory->GetItemBox(0);
    inventory->GetItemBox(301005);
    Land();
    EXPECT_EQ(inventory->mInvenBoxCnt, 2);
    EXPECT_EQ(Children(0), 1);
    EXPECT_EQ(Children(1), 1);
    // The refused chests must not be added to the count of a slot already in use either.
    EXPECT_EQ(inventory->SlotIcon(0)->mCnt, 1);
}

} // namespace
} // namespace velmora
