/*
 * Drives the field-clear reward dialog and the first-clear dialog from opening to closing, with
 * server answers supplied by the test. The reward dialog is built from clear data, shows chests
 * and stones, sends a claim, and redraws itself from the answer before the town button leaves. Its
 * item cells are borrowed from one published pool, so the idle count is used throughout to prove
 * that cells come back. The pool and the time scale are shared state, which is why the fixture
 * sets up the first and restores both afterwards.
 */
#include "battle/ModalClearBonus.h"
#include "battle/ModalFieldClearReward.h"
#include "foundation/ItemCellPool.h"
#include "foundation/wgChest.h"
#include "heroes/ItemsFixture.h"
#include "heroes/ModalLevelup.h"
#include "heroes/wgEquipmentInInventory.h"
#include "platform/Input.h"
#include "platform/ObjectPool.h"
#include "platform/Time.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;

// The two clear dialogs on their own templates, over the lobby's pool of item cells as the
// lobby publishes it.
class FieldClearDialogsTest : public testing::ItemsFixture {
protected:
    // The base fixture has to run first, since the store and screen used here come from it. The
    // pool must be filled and published before a test opens a dialog, because the dialogs draw
    // their cells from it.
    void SetUp() override
    {
        ItemsFixture::SetUp();
        store->mFieldInfo.FieldId = "run-7";
        store->mFieldInfo.FieldCode = 1020001;
        store->mFieldInfo.Difficulty = 2;
        poolOwner = GameObject::Create("LobbyPool", &screen->transform());
        // Switched off before the prototype is placed under it, so the prototype does not become a
        // live cell on the screen.
        poolOwner->SetActive(false);
        prototype = PrefabLoader::GetPrefab("wgEquipmentInInventory")->Instantiate(&poolOwner->transform());
        pool = std::make_unique<platform::ObjectPool>(&poolOwner->transform());
        pool->SetFactory(prototype);
        // Ten idle cells are the baseline for the counts below: two stones on show leave 8, and
        // closing the dialog brings back 10.
        ASSERT_TRUE(pool->Preload(prototype, 10));
        ItemCellPool::Publish(pool.get(), prototype, poolOwner);
    }
    // Withdraws the pool while it still exists; the member is destroyed only after this method,
    // and a published pointer would then dangle. The time scale is global, so a test that leaves
    // it at 1.5 would otherwise speed up the next one.
    void TearDown() override
    {
        ItemCellPool::Withdraw(pool.get());
        platform::Time::SetTimeScale(1);
        ItemsFixture::TearDown();
    }

    // Runs one frame before handing out the component, so tests look at a dialog that has been
    // through an update. Gives null when no dialog was made, which callers that use the result
    // assert on.
    ModalFieldClearReward* OpenReward(std::string_view clearData)
    {
        GameObject* dialog = popup->AddModalFieldClearReward(&screen->transform(), Parse(clearData));
        Frames(1);
        return dialog ? dialog->GetComponent<ModalFieldClearReward>() : nullptr;
    }
    // Collects the components of the live children in child order, which lets a test address a
    // cell by index. Children already marked destroyed can still be in the list, and counting them
    // would report old chests after a claim.
    template<class T>
    static std::vector<T*> InContent(const ModalFieldClearReward& reward)
    {
        std::vector<T*> found;
        for (const auto& child : reward.objContent->transform().children())
            if (!child->IsMarkedDestroyed() && child->activeSelf())
                if (T* component = child->GetComponent<T>())
                    found.push_back(component);
        return found;
    }

    GameObject* poolOwner = nullptr;
    GameObject* prototype = nullptr;
    std::unique_ptr<platform::ObjectPool> pool;
};

// Input and expectations for one dialog. In the rows below, state 0 goes with the open button and
// state 1 with the town button.
struct RewardCase {
    const char* name;
    const char* clearData;
    int chests;
    int stones;
    bool open;
    bool town;
    bool noRewards;
    int state;
};

class FieldClearRewardContent : public FieldClearDialogsTest, public ::testing::WithParamInterface<RewardCase> { };

TEST_P(FieldClearRewardContent, ShowsWhatWasWonAndTheRightButton)
{
    const RewardCase& c = GetParam();
    ModalFieldClearReward* reward = OpenReward(c.clearData);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(InContent<wgChest>(*reward).size(), static_cast<size_t>(c.chests));
    const auto cells = InContent<wgEquipmentInInventory>(*reward);
    EXPECT_EQ(cells.size(), static_cast<size_t>(c.stones));
    for (auto* cell : cells)
        EXPECT_FALSE(cell->mClickCB) << "unclaimed stones cannot be tapped";
    EXPECT_EQ(Shown(reward->objOpenChest), c.open);
    EXPECT_EQ(Shown(reward->objClaim), c.town);
    EXPECT_EQ(Shown(reward->objNoRewards), c.noRewards);
    EXPECT_EQ(reward->mState, c.state);
    // Every row carries the same 12345 experience, so one expected text with its thousands
    // separator serves them all.
    EXPECT_EQ(reward->txtExp->text(), platform::Localization::Get("earnedExperience") + " 12,345");
}

// Chest codes sit in the third element of the first chestDivide entry; an entry that is too short
// counts as no chests. The unknown code 309999 draws no icon but still offers the open button, so
// the button follows the list of codes and not the icons drawn. Row names become test names and
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Wins, FieldClearRewardContent,
    ::testing::Values(
        RewardCase { "Chests", R"({"addedExp": 12345, "chestDivide": [[0, 0, [301001, 301010]]], "stones": []})", 2, 0,
            true, false, false, 0 },
        RewardCase { "Stones", R"({"addedExp": 12345, "chestDivide": [[0, 0, []]], "stones": [303005, 303001]})", 0, 2,
            false, true, false, 1 },
        RewardCase { "Both", R"({"addedExp": 12345, "chestDivide": [[0, 0, [301001]]], "stones": [303003]})", 1, 1,
            true, false, false, 0 },
        RewardCase { "Neither", R"({"addedExp": 12345, "chestDivide": [[0, 0, []]], "stones": []})", 0, 0, false,
            true, true, 1 },
        RewardCase { "ShortChestDivide", R"({"addedExp": 12345, "chestDivide": [[0]], "stones": []})", 0, 0, false,
            true, true, 1 },
        RewardCase { "UnknownChestCode", R"({"addedExp": 12345, "chestDivide": [[0, 0, [309999]]], "stones": []})", 0,
            0, true, false, false, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModalFieldClearRewardStone, GradeByCode)
{
    // Codes 303003 to 303006 map to grades 2 to 5, and codes on either side of that range, 303001
    // and 303007, get grade 1.
    const std::pair<int, int> cases[] = { { 303003, 2 }, { 303004, 3 }, { 303005, 4 }, { 303006, 5 }, { 303001, 1 },
        { 303007, 1 } };
    for (auto [code, grade] : cases) {
        const Json record = ModalFieldClearReward::StoneRecord(code);
        EXPECT_EQ(record["grade"].AsInt(), grade) << code;
        EXPECT_EQ(record["code"].AsInt(), code);
        EXPECT_EQ(record["group"].AsInt(), 501);
        EXPECT_EQ(record["amount"].AsInt(), 1);
    }
}

TEST_F(FieldClearDialogsTest, OpenClaimsAndTheAnswerReplacesChestsWithWhatTheyGave)
{
    ModalFieldClearReward* reward = OpenReward(R"({"addedExp": 5, "chestDivide": [[0, 0, [301001]]], "stones": [303004]})");
    ASSERT_NE(reward, nullptr);
    // Read while the unclaimed stone holds a cell, so 9 of 10 are idle. The claim returns that
    // cell and takes two for the item and the stone, leaving 8, which is the idleBefore - 1
    // checked at the end.
    const size_t idleBefore = pool->IdleCount(prototype);

    ASSERT_TRUE(platform::ui::Tap(reward->objOpenChest));
    ASSERT_EQ(Queued("/battle/claimRewards").size(), 1u);
    EXPECT_EQ(Queued("/battle/claimRewards")[0]["fieldId"].AsString(), "run-7");

    // A refused claim must leave the dialog as it was, so the player still has the chest and the
    // button.
    Answer("/battle/claimRewards", Parse(R"({"result": false})"));
    Frames(1);
    EXPECT_TRUE(Shown(reward->objOpenChest)) << "a failed claim keeps the open button";
    EXPECT_EQ(InContent<wgChest>(*reward).size(), 1u);

    Answer("/battle/claimRewards",
        Parse(R"({"result": true, "items": [{"_id": "a", "code": 501001, "grade": 3}], "stones": [303005]})"));
    Frames(1);
    EXPECT_TRUE(InContent<wgChest>(*reward).empty()) << "no chest icon after the claim";
    const auto cells = InContent<wgEquipmentInInventory>(*reward);
    ASSERT_EQ(cells.size(), 2u);
    for (auto* cell : cells)
        EXPECT_TRUE(cell->mClickCB) << "claimed cells open the item dialog";
    // Items come before stones, so the second cell is stone 303005 with grade 4.
    EXPECT_EQ(cells[1]->mItemInfo["grade"].AsInt(), 4);
    EXPECT_FALSE(Shown(reward->objOpenChest));
    EXPECT_TRUE(Shown(reward->objClaim));
    EXPECT_EQ(reward->mState, 1);
    EXPECT_EQ(pool->IdleCount(prototype), idleBefore - 1) << "the unclaimed stone's cell went back";
}

// The answer to the zero transfer sends the claim by itself; the open button is not tapped here.
TEST_F(FieldClearDialogsTest, WalletZeroTransferClaimsToo)
{
    OpenReward(R"({"chestDivide": [[0, 0, [301001]]]})");
    Answer("/scatter/zero", Json::Object());
    EXPECT_EQ(Queued("/battle/claimRewards").size(), 1u);
}

TEST_F(FieldClearDialogsTest, TownReturnsTheCellsAndGoesToTheLobbyAtNormalSpeed)
{
    ModalFieldClearReward* reward = OpenReward(R"({"chestDivide": [[0, 0, []]], "stones": [303004, 303005]})");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(pool->IdleCount(prototype), 8u);
    platform::Time::SetTimeScale(1.5f);
    ASSERT_TRUE(platform::ui::Tap(reward->btnTown));
    // Checked before another frame runs, so the cells must be returned within the tap itself and
    // not left to the later destruction of the dialog.
    EXPECT_EQ(pool->IdleCount(prototype), 10u) << "both cells are back before the dialog closes";
    EXPECT_EQ(platform::Time::timeScale(), 1);
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalFieldClearReward"), 0);
    EXPECT_EQ(OpenDialogs("ModalLevelup"), 0);
}

// With a level-up the town button hands over to another dialog instead of leaving, so the time
// scale stays at 1.5. The stone's cell still has to go back to the pool.
TEST_F(FieldClearDialogsTest, TownAfterALevelUpOpensTheLevelUpDialogInstead)
{
    ModalFieldClearReward* reward = OpenReward(R"({"levelup": true, "chestDivide": [[0, 0, []]], "stones": [303004]})");
    ASSERT_NE(reward, nullptr);
    platform::Time::SetTimeScale(1.5f);
    ASSERT_TRUE(platform::ui::Tap(reward->btnTown));
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalFieldClearReward"), 0);
    EXPECT_EQ(OpenDialogs("ModalLevelup"), 1);
    EXPECT_EQ(platform::Time::timeScale(), 1.5f) << "the level-up dialog leaves the scene";
    EXPECT_EQ(pool->IdleCount(prototype), 10u);
}

// ---- First-clear dialog ----

TEST_F(FieldClearDialogsTest, FirstClearNamesTheFieldAndItsReward)
{
    int calls = 0;
    GameObject* dialog = popup->AddModalClearBonus(&screen->transform(), 1500, [&] { ++calls; });
    ASSERT_NE(dialog, nullptr);
    auto* bonus = dialog->GetComponent<ModalClearBonus>();
    ASSERT_NE(bonus, nullptr);
    // The name is looked up by the field code that SetUp puts in the store.
    EXPECT_EQ(bonus->txtMapName->text(), platform::Localization::Get("field_1020001"));
    EXPECT_EQ(bonus->txtRewardCrystal->text(), "1500");
    EXPECT_EQ(bonus->imgMap->sprite(), ResourcesManager::GetActFieldImage1(2));
    EXPECT_EQ(bonus->imgDifficulty->sprite(), ResourcesManager::GetDifficultyIcon(Common::DIFFICULTY::normal));

    ASSERT_TRUE(platform::ui::Tap(bonus->btnClaim));
    // The callback runs within the tap; the dialog's removal is checked one frame later.
    EXPECT_EQ(calls, 1);
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalClearBonus"), 0);
}

TEST_F(FieldClearDialogsTest, FirstClearBackKeyRunsTheCallbackOnce)
{
    int calls = 0;
    popup->AddModalClearBonus(&screen->transform(), 10, [&] { ++calls; });
    Frames(1);
    platform::Input::QueueKeyDown(platform::KeyCode::Escape);
    Frames(1);
    platform::Input::QueueKeyUp(platform::KeyCode::Escape);
    // The extra frames after the key is released give a repeated callback the chance to show up in
    // the count.
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(OpenDialogs("ModalClearBonus"), 0);
}

// Also opens the dialog with a null callback, which it has to accept as long as nothing is
// claimed.
TEST_F(FieldClearDialogsTest, FirstClearGlowChangesEverySixthFrameThroughThreeFrames)
{
    GameObject* dialog = popup->AddModalClearBonus(&screen->transform(), 10, nullptr);
    auto* bonus = dialog->GetComponent<ModalClearBonus>();
    std::vector<int> indices;
    for (int frame = 0; frame < 24; ++frame) {
        Frames(1);
        indices.push_back(bonus->mAnimationIndex);
    }
    // Frames 0 to 5 count up, the sixth advances: index 1 after six frames, 2 after twelve,
    // back to 0 after eighteen.
    EXPECT_EQ(indices[4], 0);
    // Entry n is read after n + 1 frames, so entry 6 is the seventh frame, one past the change.
    // The entries checked here avoid the frame on which the index moves.
    EXPECT_EQ(indices[6], 1);
    EXPECT_EQ(indices[12], 2);
    EXPECT_EQ(indices[18], 0);
    // Sprites are numbered from 1 and the index from 0, hence the + 1.
    EXPECT_EQ(bonus->imgBackEffect->sprite(), ResourcesManager::GetLevelupSprite(bonus->mAnimationIndex + 1));
}

} // namespace
} // namespace velmora
