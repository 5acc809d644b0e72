/*
 * Checks the reward dialogs and the reward line one at a time, without the lobby that chains them.
 * Each test hands a server answer as JSON to a dialog or line, then looks at the widgets, the
 * queued requests and the pool of item cells. Dialogs borrow cells from the published pool and
 * must give them back when they close, which the tests follow through the idle count. The clock is
 * frozen in the set-up so that texts about elapsed time have one right value.
 */
#include "foundation/Common.h"
#include "foundation/ItemCellPool.h"
#include "foundation/wgChest.h"
#include "heroes/ItemsFixture.h"
#include "heroes/ObjHero.h"
#include "heroes/wgEquipmentInInventory.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/SkeletonGraphic.h"
#include "platform/Ui.h"
#include "world/ModalDungeonReward.h"
#include "world/ModalMercenaryReward.h"
#include "world/ModalMercenaryRewardItem.h"
#include "world/wgMercenaryRewardSlot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;

// The reference for the "ago" texts: 11:58:30 on the same day is 90 seconds before it.
constexpr const char* kServerNow = "2026-12-30T12:00:00.000Z";

// The reward dialogs and their line on their own templates, over a pool of item cells
// published as the lobby publishes its own, with the server clock stopped at noon.
class RewardDialogsTest : public testing::ItemsFixture {
protected:
    // Prepares clock, pool and log for each test. The pool has to be published before a dialog
    // asks for cells.
    void SetUp() override
    {
        ItemsFixture::SetUp();
        const auto frozen = std::chrono::steady_clock::now();
        // Replaced before the server time is set. With each reading the same instant, no time
        // passes after InitDBTime and the server stays at noon however many frames run.
        DataManager::SetMonotonicClock([frozen] { return frozen; });
        ASSERT_TRUE(store->InitDBTime(kServerNow));
        poolOwner = GameObject::Create("LobbyPool", &screen->transform());
        // Inactive, so the prototype and the idle cells below it are not shown on the screen.
        poolOwner->SetActive(false);
        prototype = PrefabLoader::GetPrefab("wgEquipmentInInventory")->Instantiate(&poolOwner->transform());
        pool = std::make_unique<platform::ObjectPool>(&poolOwner->transform());
        pool->SetFactory(prototype);
        ASSERT_TRUE(pool->Preload(prototype, kPooled));
        // Hands over plain pointers; the fixture keeps ownership and must withdraw the pool before
        // destroying it.
        ItemCellPool::Publish(pool.get(), prototype, poolOwner);
        // Starts last, so messages from the set-up are not taken for those of a dialog.
        log = std::make_unique<platform::LogCapture>();
    }
    // Takes the pool back while it still exists, since the unique_ptr lets it go only with the
    // fixture. The clock is static and would stay frozen for later tests if it were not reset. One
    // test withdraws the pool itself, so a second withdrawal has to be harmless.
    void TearDown() override
    {
        log.reset();
        ItemCellPool::Withdraw(pool.get());
        DataManager::SetMonotonicClock(nullptr);
        ItemsFixture::TearDown();
    }

    // The live children of a content object that carry T.
    template<class T>
    static std::vector<T*> Under(const platform::Ref<GameObject>& content)
    {
        // Children marked destroyed are left out: replaced icons may stay in the list until the
        // frame ends.
        std::vector<T*> found;
        for (const auto& child : content->transform().children())
            if (!child->IsMarkedDestroyed())
                if (T* component = child->GetComponent<T>())
                    found.push_back(component);
        return found;
    }
    // The code and count label of each chest icon under the content, in order.
    static std::vector<std::pair<int, std::string>> Chests(const platform::Ref<GameObject>& content)
    {
        // A hidden count label gives an empty string, so { 301003, "" } means a single chest shown
        // without a number.
        std::vector<std::pair<int, std::string>> chests;
        for (wgChest* chest : Under<wgChest>(content))
            chests.emplace_back(static_cast<int>(chest->mChestCode),
                Shown(chest->txtCnt) ? chest->txtCnt->text() : std::string());
        return chests;
    }

    template<class T>
    T* Open(GameObject* dialog)
    {
        // Runs a frame before the component is read, and passes a missing dialog on as null.
        Frames(1);
        return dialog ? dialog->GetComponent<T>() : nullptr;
    }

    // The idle count of an untouched pool; the prototype itself is not counted. With two items on
    // show, 10 - 2 = 8 remain.
    static constexpr int kPooled = 10;
    GameObject* poolOwner = nullptr;
    GameObject* prototype = nullptr;
    std::unique_ptr<platform::ObjectPool> pool;
    std::unique_ptr<platform::LogCapture> log;
};

// ---- One reward line ----

struct RankCase {
    const char* name;
    int rank;
    const char* letter;
    // The turning glow is for rank 1 alone.
    bool glow;
    // Ranks outside 1 to 5 replace the template's background with another picture.
    bool unknownBack;
};

class RewardSlotRank : public RewardDialogsTest, public ::testing::WithParamInterface<RankCase> { };

TEST_P(RewardSlotRank, ShowsTheLetterInTheRankColourOnItsBackground)
{
    const RankCase& c = GetParam();
    auto* slot = Make<wgMercenaryRewardSlot>("wgMercenaryRewardSlot");
    ASSERT_NE(slot, nullptr);
    // Read before SetData, which may put another sprite in its place.
    const platform::Sprite* templateBack = slot->imgRankBack->sprite();
    slot->SetData(Parse(R"({"rank": )" + std::to_string(c.rank) + "}"));
    EXPECT_EQ(slot->txtRank->text(), c.letter);
    // The colour is asked from Common and not written down here, so a changed palette does not
    // break the test.
    EXPECT_EQ(slot->txtRank->color(), Common::GetBattleResultColor(static_cast<Common::BATTLE_RANK>(c.rank)));
    EXPECT_EQ(Shown(slot->objEffectBack), c.glow);
    EXPECT_EQ(slot->imgRankBack->sprite(),
        c.unknownBack ? ResourcesManager::GetUISprite("rank result bar2") : templateBack);
}

// Ranks 0 and 6 lie just outside the range at either end, and both fall back to the letter F.
INSTANTIATE_TEST_SUITE_P(Ranks, RewardSlotRank,
    ::testing::Values(RankCase { "S", 1, "S", true, false }, RankCase { "A", 2, "A", false, false },
        RankCase { "B", 3, "B", false, false }, RankCase { "C", 4, "C", false, false },
        RankCase { "D", 5, "D", false, false }, RankCase { "Zero", 0, "F", false, true },
        RankCase { "Six", 6, "F", false, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardDialogsTest, TheGlowBehindAnSRankTurnsOnceEveryTenSeconds)
{
    auto* slot = Make<wgMercenaryRewardSlot>("wgMercenaryRewardSlot");
    slot->SetData(Parse(R"({"rank": 1})"));
    Frames(1);
    const auto& glow = slot->objEffectBack->transform();
    // Angles are measured from wherever the glow stands after the first frame, so its starting
    // position does not matter.
    const float start = glow.localRotationZ();
    // One turn in ten seconds is 36 degrees a second, and 2.5 s of that is 90. The frames are
    // short and many, so the tolerance below takes up the rounding of the sums.
    Frames(50, 0.05); // 2.5 s
    EXPECT_NEAR(glow.localRotationZ() - start, 90, 0.01);
    Frames(150, 0.05); // 10 s in all: the turn goes on past the full circle
    EXPECT_NEAR(glow.localRotationZ() - start, 360, 0.01);
    Frames(50, 0.05);
    // 250 frames make 12.5 s and 450 degrees: the angle keeps growing and is not wrapped back to
    // 90.
    EXPECT_NEAR(glow.localRotationZ() - start, 450, 0.01);
}

struct ChestCase {
    const char* name;
    // Pasted into the record as JSON text, so a case can also give something that is no list.
    const char* items;
    std::vector<std::pair<int, std::string>> chests;
    // Whether a code without a chest row must have been reported in the log.
    bool logged;
};

class RewardSlotChests : public RewardDialogsTest, public ::testing::WithParamInterface<ChestCase> { };

TEST_P(RewardSlotChests, CountsChestsPerKindInCodeOrder)
{
    const ChestCase& c = GetParam();
    auto* slot = Make<wgMercenaryRewardSlot>("wgMercenaryRewardSlot");
    slot->SetData(Parse(R"({"rank": 2, "items": )" + std::string(c.items) + "}"));
    EXPECT_EQ(Chests(slot->objPanelChest), c.chests);
    // An icon placed under the panel must keep its natural size.
    for (wgChest* chest : Under<wgChest>(slot->objPanelChest))
        EXPECT_EQ(chest->transform().localScale().x, 1);
    EXPECT_EQ(log->Contains("has no chest row"), c.logged);
}

// For 301011, 301002, 301011 the lower code comes first without a number and the other follows as
// "X2". An unknown code is left out and logged, but the chests after it still appear. A bare
// number in place of the list gives no icons and no message.
INSTANTIATE_TEST_SUITE_P(Chests, RewardSlotChests,
    ::testing::Values(ChestCase { "TwoOfOneKindAndOneOfAnother", "[301001, 301001, 301003]",
                          { { 301001, "X2" }, { 301003, "" } }, false },
        ChestCase { "CodeOrderNotAnswerOrder", "[301011, 301002, 301011]", { { 301002, "" }, { 301011, "X2" } }, false },
        ChestCase { "TheDiamondChestCounts", "[301012]", { { 301012, "" } }, false },
        ChestCase { "ACodeWithoutARowIsSkipped", "[309999, 301004]", { { 301004, "" } }, true },
        ChestCase { "NoChests", "[]", {}, false }, ChestCase { "ChestsThatAreNoList", "301001", {}, false }),
    [](const auto& info) { return std::string(info.param.name); });

struct AgoCase {
    const char* name;
    // UTC text in the same form as the server clock's start.
    const char* gainDate;
    const char* text;
};

class RewardSlotTime : public RewardDialogsTest, public ::testing::WithParamInterface<AgoCase> { };

TEST_P(RewardSlotTime, SaysHowLongAgoTheRewardWasEarned)
{
    auto* slot = Make<wgMercenaryRewardSlot>("wgMercenaryRewardSlot");
    // The record has nothing but the date, so the line must also cope with the hero, rank and
    // items being absent.
    slot->SetData(Parse(R"({"gainDate": ")" + std::string(GetParam().gainDate) + R"("})"));
    EXPECT_EQ(slot->txtTime->text(), GetParam().text);
}

// Units are rounded down: 90 seconds are 1 minute, and 51 hours are 2 days. A date ahead of the
// clock reads as 0 seconds, never as a negative time.
INSTANTIATE_TEST_SUITE_P(Ago, RewardSlotTime,
    ::testing::Values(AgoCase { "NinetySeconds", "2026-12-30T11:58:30.000Z", "1 minutes ago" },
        AgoCase { "ThirtySeconds", "2026-12-30T11:59:30.000Z", "30 seconds ago" },
        AgoCase { "InTheFuture", "2026-12-30T12:10:00.000Z", "0 seconds ago" },
        AgoCase { "TwoDays", "2026-12-28T09:00:00.000Z", "2 days ago" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardDialogsTest, TheLineShowsTheHeroAsItFoughtAndWhoHiredIt)
{
    auto* slot = Make<wgMercenaryRewardSlot>("wgMercenaryRewardSlot");
    slot->SetData(Parse(R"({"hero": {"classCode": 200, "level": 17, "equippedGears": []}, "fromName": "Rowan",
        "gainDate": "2026-12-30T11:00:00.000Z", "rank": 3, "items": []})"));
    // The hero record has no name of its own, so the text must come from fromName.
    EXPECT_EQ(slot->txtHeroName->text(), "Rowan");
    EXPECT_EQ(slot->txtLv->text(), "17");
    EXPECT_EQ(slot->txtTime->text(), "1 hours ago");
    // The class code 200 selects both the class picture and the frame behind it.
    EXPECT_EQ(slot->imgClass->sprite(), ResourcesManager::GetClassSprite(200));
    EXPECT_EQ(slot->imgFrame->sprite(), ResourcesManager::GetClassBackSprite(200));
    ASSERT_NE(slot->objHero.Get(), nullptr);
    // The figure has received the hero record itself, not just the class that selects the
    // pictures.
    EXPECT_EQ(slot->objHero->GetHeroInfo()["level"].AsInt(), 17);
    EXPECT_TRUE(Shown(slot->objHero->skeletonGraphic));
    EXPECT_EQ(slot->mRewardData["fromName"].AsString(), "Rowan");
}

// ---- The reward list ----

struct ListCase {
    const char* name;
    const char* answer;
    // Lines expected in the list, one for each reward, with or without chests.
    size_t lines;
    // True as soon as one reward holds a chest. It decides the text on the button.
    bool chest;
    const char* term;
};

class MercenaryRewardList : public RewardDialogsTest, public ::testing::WithParamInterface<ListCase> { };

TEST_P(MercenaryRewardList, OneLinePerRewardAndTheButtonSaysWhetherChestsWait)
{
    const ListCase& c = GetParam();
    auto* modal = Open<ModalMercenaryReward>(popup->AddModalMercenaryReward(&screen->transform(), Parse(c.answer)));
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(Under<wgMercenaryRewardSlot>(modal->objContent).size(), c.lines);
    EXPECT_EQ(modal->bChest, c.chest);
    // The expected text is looked up by its term, so the test holds in whatever language is
    // loaded.
    EXPECT_EQ(modal->txtButton->text(), platform::Localization::Get(c.term));
}

// The first case has its chest in the second reward, so the search must not stop at the first. A
// reward without "items" counts as having no chests, and an object in place of the list gives an
// open dialog without lines.
INSTANTIATE_TEST_SUITE_P(Lists, MercenaryRewardList,
    ::testing::Values(
        ListCase { "ChestsToClaim", R"({"rewards": [{"fromName": "A", "items": []}, {"fromName": "B", "items": [301001]}]})",
            2, true, "claim" },
        ListCase { "NoChestAnywhere", R"({"rewards": [{"fromName": "A", "items": []}, {"fromName": "B"}]})", 2, false, "ok" },
        ListCase { "RewardsThatAreNoList", R"({"rewards": {"fromName": "A"}})", 0, false, "ok" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardDialogsTest, TheLinesKeepTheOrderOfTheAnswer)
{
    auto* modal = Open<ModalMercenaryReward>(popup->AddModalMercenaryReward(&screen->transform(),
        Parse(R"({"rewards": [{"fromName": "First"}, {"fromName": "Second"}, {"fromName": "Third"}]})")));
    std::vector<std::string> names;
    // The lines are read in child order, which is the order on the screen.
    for (auto* line : Under<wgMercenaryRewardSlot>(modal->objContent))
        names.push_back(line->txtHeroName->text());
    EXPECT_EQ(names, (std::vector<std::string> { "First", "Second", "Third" }));
}

TEST_F(RewardDialogsTest, ClaimSendsTheClaimAndClosesWhileCloseSendsNothing)
{
    const char* answer = R"({"rewards": [{"fromName": "A", "items": []}]})";
    auto* modal = Open<ModalMercenaryReward>(popup->AddModalMercenaryReward(&screen->transform(), Parse(answer)));
    ASSERT_TRUE(platform::ui::Tap(modal->btnClaim));
    // Checked before the next frame: the tap itself queues the claim, and the dialog goes
    // afterwards.
    EXPECT_EQ(QueuedPaths(), (std::vector<std::string> { "/battle/claimMercenaryRewards" })) << "the ok text claims too";
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalMercenaryReward"), 0);
    EXPECT_EQ(TakeButtonSounds(), 1);

    // The first dialog is destroyed by now, so the pointer is set to a new one before it is used
    // again.
    modal = Open<ModalMercenaryReward>(popup->AddModalMercenaryReward(&screen->transform(), Parse(answer)));
    ASSERT_TRUE(platform::ui::Tap(modal->btnClose));
    Frames(1);
    // The queue was not emptied in between, so the one path left is the claim from the first half.
    EXPECT_EQ(QueuedPaths().size(), 1u) << "closing claims nothing";
    EXPECT_EQ(OpenDialogs("ModalMercenaryReward"), 0);
    EXPECT_EQ(popup->ModalCount(), 0);
}

TEST_F(RewardDialogsTest, TheRewardListIgnoresTheBackKey)
{
    popup->AddModalMercenaryReward(&screen->transform(), Parse(R"({"rewards": [{"fromName": "A"}]})"));
    Frames(1);
    // The back key may neither close the list nor claim; the choice is left to its two buttons.
    HoldBackKey(3);
    EXPECT_EQ(OpenDialogs("ModalMercenaryReward"), 1);
    EXPECT_TRUE(QueuedPaths().empty());
}

// ---- The received items ----

constexpr const char* kTwoItems = R"({"result": true, "items": [
    {"_id": "r1", "code": 500010, "grade": 2, "group": 131, "level": 1},
    {"_id": "r2", "code": 500022, "grade": 3, "group": 310, "level": 4}]})";

TEST_F(RewardDialogsTest, ReceivedItemsComeFromThePoolAndGoBackOnOk)
{
    auto* modal = Open<ModalMercenaryRewardItem>(popup->AddModalMercenaryRewardItem(&screen->transform(), Parse(kTwoItems)));
    ASSERT_NE(modal, nullptr);
    // These pointers stay usable after OK, because the cells go back to the pool and are not
    // destroyed with the dialog.
    const auto cells = Under<wgEquipmentInInventory>(modal->objContent);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->mItemInfo["_id"].AsString(), "r1");
    EXPECT_EQ(cells[1]->mItemInfo["_id"].AsString(), "r2");
    EXPECT_FALSE(cells[1]->mEnchantUp);
    EXPECT_TRUE(pool->IsSpawned(&cells[0]->gameObject()));
    // Two cells on loan leave 10 - 2 = 8 idle.
    EXPECT_EQ(pool->IdleCount(prototype), static_cast<size_t>(kPooled - 2));

    ASSERT_TRUE(platform::ui::Tap(modal->btnOk));
    EXPECT_EQ(QueuedPaths(), (std::vector<std::string> { "/battle/getDungeonRewards" }));
    // Tested before a frame runs. Cells still below the dialog when it is destroyed would be lost
    // to the pool, so the tap has to return them first.
    EXPECT_EQ(pool->IdleCount(prototype), static_cast<size_t>(kPooled)) << "both cells are back before the close";
    EXPECT_FALSE(cells[0]->mClickCB) << "a parked cell keeps no callback into the closed dialog";
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalMercenaryRewardItem"), 0);
}

TEST_F(RewardDialogsTest, ATappedItemOpensItsDialogForInformationOnly)
{
    auto* modal = Open<ModalMercenaryRewardItem>(popup->AddModalMercenaryRewardItem(&screen->transform(), Parse(kTwoItems)));
    // Forgets the sounds from opening, so that those counted below come from the tap on the item.
    TakeButtonSounds();
    const auto cells = Under<wgEquipmentInInventory>(modal->objContent);
    ASSERT_TRUE(platform::ui::Tap(&cells[0]->gameObject()));
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalEquipItem"), 1);
    EXPECT_GE(TakeButtonSounds(), 1);
    // The dungeon question belongs to closing this dialog, and looking at an item must not send
    // it.
    EXPECT_TRUE(QueuedPaths().empty()) << "looking at an item moves the chain on not at all";
}

TEST_F(RewardDialogsTest, TheBackKeyAsksForTheDungeonRewardsOnceAndCloses)
{
    popup->AddModalMercenaryRewardItem(&screen->transform(), Parse(kTwoItems));
    Frames(1);
    HoldBackKey(4);
    // One request even though the key is held: a repeated one would ask for the rewards twice.
    EXPECT_EQ(QueuedPaths(), (std::vector<std::string> { "/battle/getDungeonRewards" }));
    EXPECT_EQ(OpenDialogs("ModalMercenaryRewardItem"), 0);
    // Leaving by the back key must return the cells just as OK does.
    EXPECT_EQ(pool->IdleCount(prototype), static_cast<size_t>(kPooled));
}

TEST_F(RewardDialogsTest, WithoutTheLobbysPoolCellsAreMadeAndDestroyed)
{
    // With no pool published the dialog has to make its own cells, and to destroy them itself on
    // closing.
    ItemCellPool::Withdraw(pool.get());
    auto* modal = Open<ModalMercenaryRewardItem>(popup->AddModalMercenaryRewardItem(&screen->transform(), Parse(kTwoItems)));
    const auto cells = Under<wgEquipmentInInventory>(modal->objContent);
    ASSERT_EQ(cells.size(), 2u);
    // Shows that the cell was made apart from the pool, so handing it back there would be refused.
    EXPECT_FALSE(pool->Owns(&cells[0]->gameObject()));
    ASSERT_TRUE(platform::ui::Tap(modal->btnOk));
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalMercenaryRewardItem"), 0);
    // The pool stands untouched at its full count: nothing was taken from it and nothing was
    // added.
    EXPECT_EQ(pool->IdleCount(prototype), static_cast<size_t>(kPooled));
    EXPECT_FALSE(log->Contains("refused")) << "nothing foreign is offered to the pool";
}

// ---- The dungeon rewards ----

TEST_F(RewardDialogsTest, DungeonChestsAreShownOneByOneInAnswerOrder)
{
    // Of the four codes in the first two rewards three have a row; the unknown one is skipped and
    // logged. The third reward's items are no list and add nothing.
    auto* modal = Open<ModalDungeonReward>(popup->AddModalDungeonReward(&screen->transform(),
        Parse(R"({"result": true, "rewards": [{"items": [301003, 301001]}, {"items": [301001, 309999]}, {"items": 5}]})")));
    ASSERT_NE(modal, nullptr);
    // The two chests with code 301001 stay separate icons without a number, and 301003 keeps its
    // place in front: no counting or sorting as on the reward line.
    EXPECT_EQ(Chests(modal->objContent),
        (std::vector<std::pair<int, std::string>> { { 301003, "" }, { 301001, "" }, { 301001, "" } }));
    EXPECT_TRUE(log->Contains("no chest row for code 309999"));
    // One button is shown at a time: the opening one first, the other after a successful claim.
    EXPECT_TRUE(Shown(modal->objOpenChest));
    EXPECT_FALSE(Shown(modal->objClaim));
    // The answer is kept whole, including the reward that gave no icon.
    EXPECT_EQ(modal->mClearData["rewards"].Size(), 3u);
}

TEST_F(RewardDialogsTest, OpeningClaimsOnceWhileTheClaimWaitsAndAFailedAnswerKeepsTheChests)
{
    auto* modal = Open<ModalDungeonReward>(
        popup->AddModalDungeonReward(&screen->transform(), Parse(R"({"result": true, "rewards": [{"items": [301002]}]})")));
    ASSERT_TRUE(platform::ui::Tap(modal->objOpenChest));
    // The tap still lands on the button, but sends nothing while a claim is under way.
    ASSERT_TRUE(platform::ui::Tap(modal->objOpenChest));
    EXPECT_EQ(Queued("/battle/claimDungeonRewards").size(), 1u) << "a second tap waits for the first claim's answer";

    // The failed answer carries an item on purpose: a dialog that did not look at the result would
    // show a cell for it.
    Answer("/battle/claimDungeonRewards", Parse(R"({"result": false, "items": [{"_id": "x", "code": 500010}]})"));
    Frames(1);
    // Still the state from before the claim, with the chest icon in place and no item cell.
    EXPECT_TRUE(Shown(modal->objOpenChest));
    EXPECT_FALSE(Shown(modal->objClaim));
    EXPECT_EQ(Chests(modal->objContent).size(), 1u);
    EXPECT_TRUE(Under<wgEquipmentInInventory>(modal->objContent).empty());
}

TEST_F(RewardDialogsTest, TheClaimTurnsChestsIntoItemsAndOkGivesTheCellsBack)
{
    store->InventoryInfo = Json::Array();
    auto* modal = Open<ModalDungeonReward>(popup->AddModalDungeonReward(&screen->transform(),
        Parse(R"({"result": true, "rewards": [{"items": [301002, 301010]}]})")));
    // No button was tapped: the dialog acts on the claim's answer, not on its own request. Two
    // items come because the answer holds two.
    Answer("/battle/claimDungeonRewards", Parse(kTwoItems));
    // Lets the replaced icons go before the content is counted.
    Frames(1);
    EXPECT_TRUE(Chests(modal->objContent).empty()) << "the chest icons are gone";
    const auto cells = Under<wgEquipmentInInventory>(modal->objContent);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(cells[0]->mClickCB);
    EXPECT_FALSE(Shown(modal->objOpenChest));
    EXPECT_TRUE(Shown(modal->objClaim));
    // The same answer reaches the store as well, which starts empty here, so both items are new.
    EXPECT_EQ(store->InventoryInfo.Size(), 2u) << "the store took the items in";
    EXPECT_EQ(pool->IdleCount(prototype), static_cast<size_t>(kPooled - 2));

    ASSERT_TRUE(platform::ui::Tap(modal->objClaim));
    // As with the received items, the cells are back before the frame in which the dialog goes.
    EXPECT_EQ(pool->IdleCount(prototype), static_cast<size_t>(kPooled));
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalDungeonReward"), 0);
    EXPECT_EQ(popup->ModalCount(), 0);
    // Nothing was queued at all: this button just closes, since the items were already claimed.
    EXPECT_TRUE(QueuedPaths().empty()) << "the chain ends here";
}

TEST_F(RewardDialogsTest, TheDungeonDialogListensOnlyWhileItIsOpen)
{
    // Others may listen to this path too, so the test compares with the count before opening and
    // not with zero.
    const size_t before = EventManager::ListenerCount("/battle/claimDungeonRewards");
    auto* modal = Open<ModalDungeonReward>(
        popup->AddModalDungeonReward(&screen->transform(), Parse(R"({"result": true, "rewards": [{"items": [301002]}]})")));
    EXPECT_EQ(EventManager::ListenerCount("/battle/claimDungeonRewards"), before + 1);
    HoldBackKey(2);
    EXPECT_EQ(OpenDialogs("ModalDungeonReward"), 1) << "the back key does nothing here";
    // Closed directly through the popup manager, not by its own button, so the listener has to be
    // removed on closing itself.
    popup->CloseModal(&modal->gameObject());
    Frames(1);
    EXPECT_EQ(EventManager::ListenerCount("/battle/claimDungeonRewards"), before);
    // An answer arriving after the close: a listener left behind would take two cells, and the
    // idle count would drop to 8.
    Answer("/battle/claimDungeonRewards", Parse(kTwoItems));
    Frames(1);
    EXPECT_EQ(pool->IdleCount(prototype), static_cast<size_t>(kPooled)) << "a closed dialog takes no cells";
}

} // namespace
} // namespace velmora
