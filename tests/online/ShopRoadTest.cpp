/*
 * Buys a chest and an egg and opens the free timed chest by tapping the shop's own buttons, then
 * checks the crystals, the inventory and the dialogs that follow. The fixture joins a fresh guest
 * hero before each test, so no test sees another's purchases.
 */
#include "AccountFixture.h"

#include "heroes/ModalEquipItem.h"
#include "heroes/ModalPetInfo.h"
#include "market/UIShop.h"
#include "platform/Button.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace velmora {
namespace {

using platform::Json;

// A new guest hero of the local game model (500 crystals, 28 of 30 slots taken) in the shop:
// the player's road over real HTTP, each step answered by the model.
class ShopRoadTest : public testing::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        server = std::make_unique<test::LoopbackServer>();
        JoinAsNewHero(*server, "GUEST_525252");
        // Set before the shop is created, so its start already finds the prices. The first test's
        // balances match them: 500 - 150 = 350, then 350 - 300 = 50.
        store->Products = Parse(R"({"26":150,"27":1500,"7":300,"8":2700,"11":300,"13":600,"14":5400})");
        shop = PrefabLoader::GetPrefab("wgShop")->InstantiateAs<UIShop>(&screen->transform());
        ASSERT_NE(shop, nullptr);
        Frames(1);
        shop->OnActivate();
        Settle();
    }
    void TearDown() override
    {
        server.reset();
        AccountFixture::TearDown();
    }
    // Steps frames of a tenth of a second until the dialog of type T is open.
    template<class T>
    T* WaitForDialog()
    {
        // Set inside the predicate, so the pointer returned is the one that ended the wait. It
        // stays null on a timeout, hence the callers' own check.
        T* found = nullptr;
        EXPECT_TRUE(PumpUntil([&found] { return (found = platform::FindObjectOfType<T>()) != nullptr; }, 0.1));
        return found;
    }

    std::unique_ptr<test::LoopbackServer> server;
    UIShop* shop = nullptr;
};

TEST_F(ShopRoadTest, AChestAndAnEggArriveAndTheCrystalsDrop)
{
    const size_t held = store->InventoryInfo.Size();
    ASSERT_TRUE(platform::ui::Tap(shop->mShopChest.goChargeChests[0].btnBuy));
    ModalEquipItem* item = WaitForDialog<ModalEquipItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(store->UserInfo["crystal"].AsLong(), 350);
    EXPECT_EQ(store->InventoryInfo.Size(), held + 1);
    ASSERT_TRUE(platform::ui::Tap(item->objBtnOK));
    // With no modal left open, the next tap lands on the shop again.
    ASSERT_TRUE(PumpUntil([this] { return popup->ModalCount() == 0; }, 0.1)) << "the opening closes by itself";

    ASSERT_TRUE(platform::ui::Tap(shop->mShopChest.goChargeEggs[0].btnBuy));
    ModalPetInfo* pet = WaitForDialog<ModalPetInfo>();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(store->UserInfo["crystal"].AsLong(), 50);
    // Integer division drops the last five digits: 600123 would give 6.
    EXPECT_EQ(pet->mPetInfoData["code"].AsLong() / 100000, 6);
}

TEST_F(ShopRoadTest, TheFreeWoodChestOpensAndCountsDownAgain)
{
    const auto& wood = shop->mShopChest.goTimeChests[0];
    ASSERT_EQ(wood.txtTime->text(), "00:00:00");
    ASSERT_TRUE(wood.btnOpen->interactable());
    ASSERT_TRUE(platform::ui::Tap(wood.btnOpen));
    ASSERT_NE(WaitForDialog<ModalEquipItem>(), nullptr);
    Frames(1);
    EXPECT_FALSE(wood.btnOpen->interactable()) << "due again in four hours";
    // Time has already run off the four hours, as in 03:59:59; comparing the hour alone leaves
    // room for slow frames.
    EXPECT_EQ(wood.txtTime->text().substr(0, 3), "03:");
}

} // namespace
} // namespace velmora
