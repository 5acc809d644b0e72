// The reward chain the lobby runs when it opens, on the real lobby and the real dialogs: each
// answer published by hand as the request queue would publish it, each button pressed as a
// player presses it.
#include "foundation/ItemCellPool.h"
#include "foundation/wgChest.h"
#include "heroes/wgEquipmentInInventory.h"
#include "online/LobbyFixture.h"
#include "platform/Button.h"
#include "platform/ObjectPool.h"
#include "platform/Ui.h"
#include "world/ModalDungeonReward.h"
#include "world/ModalMercenaryReward.h"
#include "world/ModalMercenaryRewardItem.h"
#include "world/wgMercenaryRewardSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;

// The order counts: tests pick paths by index, and the whole-chain case expects exactly this
// sequence. It must also stay above kChain, which copies from it while the file's constants are
// being initialised in order.
const std::vector<std::string> kChainPaths = { "/battle/getMercenaryRewards", "/battle/claimMercenaryRewards",
    "/battle/getDungeonRewards", "/battle/claimDungeonRewards" };

// Empty lists in successful answers: the chain skips the dialog but does not stop.
constexpr const char* kNone = R"({"result": true, "rewards": []})";
constexpr const char* kNothingClaimed = R"({"result": true, "items": []})";
// Ranks 1 and 6 give the letters S and F. The first reward has three chests of two kinds, the
// second has none.
constexpr const char* kThreeChests = R"({"result": true, "rewards": [
    {"hero": {"classCode": 100, "level": 9}, "fromName": "Rowan", "rank": 1, "items": [301001, 301001, 301003]},
    {"hero": {"classCode": 100, "level": 9}, "fromName": "Kai", "rank": 6, "items": []}]})";
constexpr const char* kTwoItems = R"({"result": true, "items": [
    {"_id": "m1", "code": 500010, "grade": 2, "group": 131, "level": 1},
    {"_id": "m2", "code": 500013, "grade": 2, "group": 213, "level": 1}]})";
// The higher code comes first, so a dialog that sorted its chests would be noticed.
constexpr const char* kLeagueChests = R"({"result": true, "rewards": [{"items": [301012, 301002]}]})";
constexpr const char* kOneItem = R"({"result": true, "items": [{"_id": "d1", "code": 500016, "grade": 2, "group": 231}]})";

// Which button of the reward list the case presses. It has no effect where the list does not open.
enum class Press { Claim, Close };

// One run of the chain: the answers to publish and what must be seen. A null answer means that the
// chain must not get as far as that request, and a null buttonTerm that the reward list must not
// open.
struct ChainCase {
    const char* name;
    const char* mercenary;     // the answer to "/battle/getMercenaryRewards"
    Press press;               // on the reward list
    const char* claim;         // the answer to "/battle/claimMercenaryRewards"
    const char* dungeon;       // the answer to "/battle/getDungeonRewards"
    const char* dungeonClaim;  // the answer to "/battle/claimDungeonRewards"
    const char* buttonTerm;    // the reward list's button, when it opens
    std::vector<std::string> requests; // of the chain, in order
    std::vector<std::string> dialogs;  // of the chain, in the order they opened
    size_t itemsAdded;         // to the store's inventory
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChainCase. Failures then print the case's name in place of the raw bytes of the struct.
void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }

// Each case stops or skips at a different link. A failed answer or closing the list ends the
// chain, while an empty list only skips a dialog. In the whole chain the two claimed items and the
// one from the dungeon make the 3 added to the inventory.
const std::vector<ChainCase> kChain = {
    { "NoRewardsSendsOnlyTheTwoQuestions", kNone, Press::Claim, nullptr, kNone, nullptr, nullptr,
        { kChainPaths[0], kChainPaths[2] }, {}, 0 },
    { "ChestlessRewardsReadOkAndStillClaim", R"({"result": true, "rewards": [{"fromName": "Kai", "rank": 2, "items": []}]})",
        Press::Claim, kNothingClaimed, kNone, nullptr, "ok", { kChainPaths[0], kChainPaths[1], kChainPaths[2] },
        { "ModalMercenaryReward" }, 0 },
    { "ClosingTheListEndsTheChain", kThreeChests, Press::Close, nullptr, nullptr, nullptr, "claim", { kChainPaths[0] },
        { "ModalMercenaryReward" }, 0 },
    { "TheWholeChain", kThreeChests, Press::Claim, kTwoItems, kLeagueChests, kOneItem, "claim", kChainPaths,
        { "ModalMercenaryReward", "ModalMercenaryRewardItem", "ModalDungeonReward" }, 3 },
    { "AFailedClaimEndsTheChain", kThreeChests, Press::Claim, R"({"result": false})", nullptr, nullptr, "claim",
        { kChainPaths[0], kChainPaths[1] }, { "ModalMercenaryReward" }, 0 },
    { "DungeonRewardsAlone", kNone, Press::Claim, nullptr, kLeagueChests, kOneItem, nullptr,
        { kChainPaths[0], kChainPaths[2], kChainPaths[3] }, { "ModalDungeonReward" }, 1 },
    { "AFailedDungeonAnswerEndsTheChain", kNone, Press::Claim, nullptr, R"({"result": false, "rewards": [{"items": [301001]}]})",
        nullptr, nullptr, { kChainPaths[0], kChainPaths[2] }, {}, 0 },
};

class RewardChain : public testing::LobbyFixture, public ::testing::WithParamInterface<ChainCase> {
protected:
    // The chain's requests queued so far, in order.
    static std::vector<std::string> ChainRequests()
    {
        // The lobby may queue other requests too, so those outside the chain are filtered out.
        // Order and repeats are kept, and a claim sent twice would therefore show.
        std::vector<std::string> chain;
        for (const std::string& path : Queued())
            if (std::find(kChainPaths.begin(), kChainPaths.end(), path) != kChainPaths.end())
                chain.push_back(path);
        return chain;
    }
    // Looks at the queue as a whole, not at what came since some point. That is enough here
    // because each path is expected once at most.
    static bool Sent(const std::string& path) { return CountOf(Queued(), path) > 0; }
    // The open dialog under the lobby that carries T, or null.
    template<class T>
    static T* OpenDialog(const UIMain& lobby)
    {
        // Looks at the lobby's direct children, and skips those already marked destroyed so that a
        // closing dialog does not count as open.
        for (const auto& child : lobby.transform().children())
            if (!child->IsMarkedDestroyed())
                if (T* dialog = child->GetComponent<T>())
                    return dialog;
        return nullptr;
    }
    // The lobby loaded and its reward list open on the three-chest answer.
    void OpenTheRewardList(UIMain*& lobby, ModalMercenaryReward*& list)
    {
        // The results go out through the parameters because the ASSERT macros need a void
        // function. A failed ASSERT leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        lobby = LoadLobby();
        ASSERT_NE(lobby, nullptr);
        Reply(kChainPaths[0], kThreeChests);
        list = OpenDialog<ModalMercenaryReward>(*lobby);
        ASSERT_NE(list, nullptr);
    }
    // Publishes the answer, lets the overlay go as the queue would, and runs a frame.
    static void Reply(const std::string& path, const char* answer)
    {
        // Reaching this with null means that the chain sent a request the case says it must not
        // send.
        ASSERT_NE(answer, nullptr) << "the case gives no answer to " << path;
        Answer(path, answer);
        CloseOverlay();
        Frames(1);
    }
};

TEST_P(RewardChain, RunsFromTheLobbyThroughItsDialogs)
{
    // The body does not branch on the case's expectations. It follows whatever the chain does,
    // answering a request if it was sent and pressing a dialog if it is open, and notes the
    // dialogs on the way. The comparisons at the end then catch a missing step as well as an extra
    // one.
    const ChainCase& c = GetParam();
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    platform::ObjectPool* pool = ItemCellPool::Pool();
    GameObject* prototype = ItemCellPool::Prototype();
    ASSERT_TRUE(pool && prototype) << "the lobby publishes its pool";
    // Taken before the first answer, as the level the pool must be back at when the chain has
    // ended.
    const size_t idle = pool->IdleCount(prototype);
    // Starts the inventory empty so that its size at the end is the number of items added.
    DataManager::Instance()->InventoryInfo = platform::Json::Array();
    std::vector<std::string> dialogs;

    Reply(kChainPaths[0], c.mercenary);
    if (auto* list = OpenDialog<ModalMercenaryReward>(*lobby)) {
        dialogs.emplace_back("ModalMercenaryReward");
        // Stops the test if the list opens in a case that expects no list.
        ASSERT_NE(c.buttonTerm, nullptr);
        EXPECT_EQ(list->txtButton->text(), platform::Localization::Get(c.buttonTerm));
        ASSERT_TRUE(platform::ui::Tap(c.press == Press::Claim ? list->btnClaim : list->btnClose));
        Frames(1);
    }
    // Not sent when there were no rewards or when the list was closed.
    if (Sent(kChainPaths[1]))
        Reply(kChainPaths[1], c.claim);
    if (auto* received = OpenDialog<ModalMercenaryRewardItem>(*lobby)) {
        dialogs.emplace_back("ModalMercenaryRewardItem");
        // The cells are on loan while this dialog is open, so fewer are idle than at the start.
        EXPECT_LT(pool->IdleCount(prototype), idle) << "the received items are the pool's cells";
        ASSERT_TRUE(platform::ui::Tap(received->btnOk));
        Frames(1);
    }
    // Reached by three ways: no rewards at all, a claim that brought no items, or OK on the
    // received items.
    if (Sent(kChainPaths[2]))
        Reply(kChainPaths[2], c.dungeon);
    if (auto* league = OpenDialog<ModalDungeonReward>(*lobby)) {
        dialogs.emplace_back("ModalDungeonReward");
        // The first tap sends the claim. The second button can be tapped once the answer has
        // turned the chests into items, so the reply has to come between the two.
        ASSERT_TRUE(platform::ui::Tap(league->objOpenChest));
        Reply(kChainPaths[3], c.dungeonClaim);
        ASSERT_TRUE(platform::ui::Tap(league->objClaim));
        Frames(1);
    }

    // The whole sequence is compared, so a request that is missing, repeated or out of order
    // fails.
    EXPECT_EQ(ChainRequests(), c.requests);
    EXPECT_EQ(dialogs, c.dialogs);
    EXPECT_TRUE(Dialogs(*lobby).empty()) << "every dialog of the chain is closed";
    EXPECT_EQ(PopupManager::Instance()->ModalCount(), 0);
    EXPECT_EQ(pool->IdleCount(prototype), idle) << "every cell is back in the lobby's pool";
    EXPECT_EQ(DataManager::Instance()->InventoryInfo.Size(), c.itemsAdded);
}

INSTANTIATE_TEST_SUITE_P(Chain, RewardChain, ::testing::ValuesIn(kChain),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// Runs once, although the fixture takes parameters: TEST_F supplies none, so GetParam must not be
// called here or in the helpers it uses.
TEST_F(RewardChain, TheListAndTheLeagueDialogShowWhatTheAnswersHold)
{
    UIMain* lobby = nullptr;
    ModalMercenaryReward* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheRewardList(lobby, list));
    std::vector<std::string> letters;
    std::vector<size_t> chestIcons;
    for (const auto& child : list->objContent->transform().children()) {
        auto* line = child->GetComponent<wgMercenaryRewardSlot>();
        ASSERT_NE(line, nullptr);
        letters.push_back(line->txtRank->text());
        // Counts icons, not chests: equal chests share one icon.
        chestIcons.push_back(line->objPanelChest->transform().children().size());
    }
    EXPECT_EQ(letters, (std::vector<std::string> { "S", "F" }));
    EXPECT_EQ(chestIcons, (std::vector<size_t> { 2, 0 })) << "301001 twice and 301003 make two icons";

    ASSERT_TRUE(platform::ui::Tap(list->btnClaim));
    Frames(1);
    // With no items claimed no dialog comes in between, and the chain goes straight on to the
    // dungeon question.
    Reply(kChainPaths[1], kNothingClaimed);
    Reply(kChainPaths[2], kLeagueChests);
    auto* league = OpenDialog<ModalDungeonReward>(*lobby);
    ASSERT_NE(league, nullptr);
    std::vector<int> chests;
    for (const auto& child : league->objContent->transform().children())
        chests.push_back(static_cast<int>(child->GetComponent<wgChest>()->mChestCode));
    // One icon per chest in the order of the answer; unlike the reward line, nothing is sorted or
    // grouped.
    EXPECT_EQ(chests, (std::vector<int> { 301012, 301002 }));
}

TEST_F(RewardChain, TheNextOpeningOfTheLobbyAsksAgain)
{
    UIMain* lobby = nullptr;
    ModalMercenaryReward* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheRewardList(lobby, list));
    ASSERT_TRUE(platform::ui::Tap(list->btnClose));
    Frames(1);
    // Set after the first chain has ended, so that the question sent when the lobby first opened
    // is not counted.
    const size_t mark = QueueMark();
    // A run hides the lobby and its return shows it again.
    lobby->gameObject().SetActive(false);
    lobby->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(CountOf(QueuedSince(mark), kChainPaths[0]), 1u);
}

} // namespace
} // namespace velmora
