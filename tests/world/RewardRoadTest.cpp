// The reward chain end to end, over real loopback HTTP against the local game model: a new
// hero opens the lobby, the mercenary and league rewards waiting for it show and are claimed,
// and their items are in the inventory the model answers.
#include "foundation/ItemCellPool.h"
#include "online/AccountFixture.h"
#include "online/ModalEvent.h"
#include "online/UIMain.h"
#include "platform/Button.h"
#include "platform/ObjectPool.h"
#include "platform/Template.h"
#include "platform/Ui.h"
#include "world/ModalDungeonReward.h"
#include "world/ModalMercenaryReward.h"
#include "world/ModalMercenaryRewardItem.h"
#include "world/wgMercenaryRewardSlot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <typeinfo>
#include <string>

namespace velmora {
namespace {

constexpr const char* kGuest = "GUEST_515151";

class RewardRoad : public testing::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        platform::Template::InstallSceneLoader();
        platform::SceneManager::RegisterScene(3, "Main");
        server = std::make_unique<test::LoopbackServer>();
        JoinAsNewHero(*server, kGuest);
        // The player asked not to see today's event banners, which would open over the chain.
        platform::PlayerPrefs::SetString(ModalEvent::kDontShowKey, ModalEvent::TodayText());
    }
    void TearDown() override
    {
        server.reset();
        AccountFixture::TearDown();
    }

    // The dialog carrying T once it is open and the requests before it are answered.
    template<class T>
    static T* WaitForDialog()
    {
        T* found = nullptr;
        const bool open = PumpUntil([&found] {
            found = platform::FindObjectOfType<T>();
            return found && !found->IsMarkedDestroyed() && !PopupManager::IsLoadingShown();
        });
        EXPECT_TRUE(open) << "no " << typeid(T).name() << " opened";
        return open ? found : nullptr;
    }
    // The codes of the inventory the model holds for the guest.
    std::multiset<int64_t> ServerInventory()
    {
        const std::string token = store->authToken;
        std::multiset<int64_t> codes;
        const nlohmann::json answer = test::AskLocalGame(*game, "/inventory/get", nlohmann::json::object(), token);
        for (const auto& item : answer["inventory"])
            codes.insert(item["code"].get<int64_t>());
        return codes;
    }

    std::unique_ptr<test::LoopbackServer> server;
};

TEST_F(RewardRoad, TheLobbyShowsAndClaimsBothRewardsIntoTheInventory)
{
    const std::multiset<int64_t> before = ServerInventory();
    platform::SceneManager::LoadScene("Main");

    auto* list = WaitForDialog<ModalMercenaryReward>();
    ASSERT_NE(list, nullptr);
    auto* line = list->objContent->transform().children().at(0)->GetComponent<wgMercenaryRewardSlot>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->txtHeroName->text(), "Rowan");
    EXPECT_EQ(line->txtRank->text(), "S");
    EXPECT_EQ(line->txtTime->text(), "1 hours ago");
    EXPECT_EQ(line->txtLv->text(), "1") << "the own hero as it fought";
    EXPECT_EQ(line->objPanelChest->transform().children().size(), 2u);
    ASSERT_TRUE(platform::ui::Tap(list->btnClaim));

    auto* received = WaitForDialog<ModalMercenaryRewardItem>();
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->objContent->transform().children().size(), 2u);
    ASSERT_TRUE(platform::ui::Tap(received->btnOk));

    auto* league = WaitForDialog<ModalDungeonReward>();
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->objContent->transform().children().size(), 2u);
    ASSERT_TRUE(platform::ui::Tap(league->objOpenChest));
    ASSERT_TRUE(PumpUntil([league] { return league->objClaim->activeSelf() && !PopupManager::IsLoadingShown(); }));
    EXPECT_EQ(league->objContent->transform().children().size(), 1u) << "the two chests gave one pet";
    const size_t idle = ItemCellPool::Pool()->IdleCount(ItemCellPool::Prototype());
    ASSERT_TRUE(platform::ui::Tap(league->objClaim));
    Settle();
    EXPECT_EQ(ItemCellPool::Pool()->IdleCount(ItemCellPool::Prototype()), idle + 1);
    EXPECT_EQ(platform::FindObjectOfType<ModalDungeonReward>(), nullptr);

    // The three pets the two claims gave are the model's and the store's.
    std::multiset<int64_t> expected = before;
    for (int64_t code : { 600002, 600004, 600005 })
        expected.insert(code);
    EXPECT_EQ(ServerInventory(), expected);
    EXPECT_EQ(store->InventoryInfo.Size() + store->PetInventoryInfo.Size(), expected.size());

    // Both rewards were taken: the next opening of the lobby asks and shows nothing.
    const size_t asked = server->RequestsTo("/battle/getDungeonRewards").size();
    UIMain* lobby = platform::FindObjectOfType<UIMain>();
    ASSERT_NE(lobby, nullptr);
    lobby->gameObject().SetActive(false);
    lobby->gameObject().SetActive(true);
    ASSERT_TRUE(PumpUntil([&] { return server->RequestsTo("/battle/getDungeonRewards").size() > asked; }));
    Settle();
    EXPECT_EQ(platform::FindObjectOfType<ModalMercenaryReward>(), nullptr);
    EXPECT_EQ(platform::FindObjectOfType<ModalDungeonReward>(), nullptr);
    for (const auto& entry : log->Lines())
        EXPECT_NE(entry.level, platform::LogLevel::Error) << entry.text;
}

} // namespace
} // namespace velmora
