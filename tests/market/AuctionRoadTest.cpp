#include "online/AccountFixture.h"

#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgHeroEquipInventory.h"
#include "market/BidRoad.h"
#include "market/wgAuctionHouseNode.h"
#include "market/wgShopAuction.h"
#include "market/wgShopAuctionHouse.h"
#include "market/wgShopReceive.h"
#include "market/wgShopReceiveNode.h"
#include "platform/InputField.h"
#include "platform/Template.h"
#include "support/LoopbackServer.h"
#include "support/WalletStandIns.h"
#include "wallet/ScatterService.h"
#include "wallet/WalletPrefs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;

// The market's whole road: the tabs from their templates, the request queue over HTTP to the
// loopback server answering from the local game model, and the TokenPocket stand-in paying.
class AuctionRoadTest : public testing::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        ServeLocalGame(server);
        ConnectToServer(server);
        // The payment state is static and outlives a test, so one left pending by an earlier test
        // would block the bids here.
        BidRoad::ResetPayment();
        wallet.emplace(); // after the fixture has reset the bridge
        SignInWallet("tp");
        WalletPrefs::Save("tp", "velmoraplay1", test::kStandInWalletKey);
        ASSERT_FALSE(ScatterService::Instance()->Setup().Failed());
        Frames(2);
        // The hero and the inventory are requested from the game model directly, with the player's
        // token, so the tabs find them in place when they open.
        const auto created = test::AskLocalGame(*game, "/hero/create", { { "heroName", "Aria" }, { "classCode", 100 } }, store->authToken);
        ASSERT_EQ(created.value("result", false), true);
        const auto inventory = test::AskLocalGame(*game, "/inventory/get", nlohmann::json::object(), store->authToken);
        // The model answers in nlohmann::json and the store holds platform::Json, so the inventory
        // crosses over as text.
        store->SetInventory(Parse(inventory["inventory"].dump()));
        store->UserInfo.Set("crystal", Json(500));
        // These fees and the 500 crystals set above give the count checked after the sale: 500 -
        // 10 = 490.
        store->Products = Parse(R"({"15":10,"16":20,"17":50})"); // the seed's fees
    }

    template<class T>
    T* Tab(std::string_view name)
    {
        // The tab gets one frame before the caller activates it.
        T* tab = PrefabLoader::GetPrefab(name)->template InstantiateAs<T>(&screen->transform());
        Frames(1);
        return tab;
    }
    static std::vector<wgAuctionHouseNode*> Rows(const platform::Ref<platform::GameObject>& content)
    {
        std::vector<wgAuctionHouseNode*> rows;
        // A row marked destroyed can still hang under the content, so it is left out; counting it
        // would make a removed auction look present.
        for (const auto& child : content->transform().children())
            if (auto* row = child->GetComponent<wgAuctionHouseNode>(); row && !child->IsMarkedDestroyed())
                rows.push_back(row);
        return rows;
    }
    // Looks the row up afresh on each call, since an answer may rebuild the list and leave an
    // older pointer dangling. It returns null when no row has the code, which the buy-out step
    // uses as its sign that the auction is gone.
    static wgAuctionHouseNode* RowOf(wgShopAuctionHouse* house, int64_t code)
    {
        for (auto* row : Rows(house->objContent))
            if (row->mAuctionItem["item"]["code"].AsLong() == code)
                return row;
        return nullptr;
    }
    static Json Transfer(const test::WalletCall& call) { return call.document["actions"][0]["data"]; }

    test::LoopbackServer server;
    std::optional<test::TokenPocketStandIn> wallet;
};

TEST_F(AuctionRoadTest, AnItemSoldABidPaidAndCountedABuyOutWonAndClaimed)
{
    // Selling: the fee is charged from the answer's crystal count, the item leaves the store.
    auto* sell = Tab<wgShopAuction>("wgShopAuction");
    sell->OnActivate();
    const Json sword = [this] {
        // Without such an item the lambda returns an empty Json, which the assertion below catches
        // before anything is clicked.
        for (const Json& item : store->InventoryInfo.Items())
            if (item["code"].AsLong() == 500004)
                return item;
        return Json();
    }();
    ASSERT_TRUE(sword);
    sell->OnClickItem(sword);
    ASSERT_TRUE(PumpUntil([sell] { return !sell->ifStartingPrice->text().empty(); }));
    EXPECT_EQ(sell->ifStartingPrice->text(), "1.5000") << "half an EOS a grade, for a rare sword";
    sell->OnClickRegister();
    // The tab lets go of its selected item once the sale is answered, so this wait must come
    // before the checks on crystals and inventory.
    ASSERT_TRUE(PumpUntil([sell] { return !sell->mSelectItemInfo; }));
    EXPECT_EQ(store->UserInfo["crystal"].AsInt(), 490) << "the 8-hour fee";
    EXPECT_FALSE(sell->mInventory) << "no grid here";
    for (const Json& item : store->InventoryInfo.Items())
        EXPECT_NE(item["_id"].AsString(), sword["_id"].AsString());
    sell->OnDeactivate();

    // Bidding: reserved, paid by the wallet with the server's price, reported and counted.
    auto* house = Tab<wgShopAuctionHouse>("wgShopAuctionHouse");
    house->OnActivate();
    ASSERT_TRUE(PumpUntil([house] { return Rows(house->objContent).size() == 6; })) << "five of the seed's and the sword";
    house->OnClickAuctionHouseNode(RowOf(house, 500006));
    EXPECT_EQ(house->txtBidCost->text(), "1.2345 EOS");
    house->OnClickBid();
    // One wait covers the whole chain: the reservation, its answer, the wallet's payment and the
    // report that reaches the server last.
    ASSERT_TRUE(PumpUntil([this] { return !server.RequestsTo("/auction/bid").empty(); }));
    const auto pushes = wallet->CallsTo("pushTransaction");
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(Transfer(pushes[0])["quantity"].AsString(), "1.2345 EOS");
    const std::string auctionId = RowOf(house, 500006)->mAuctionItem["_id"].AsString();
    // The search is pinned to position 0, so this tests a prefix. The bid id after the bar is the
    // server's choice and is left open.
    EXPECT_EQ(Transfer(pushes[0])["memo"].AsString().rfind("bid:" + auctionId + "|", 0), 0u);
    ASSERT_TRUE(PumpUntil([house] { return RowOf(house, 500006)->mAuctionItem.Has("currentBidId"); }));
    EXPECT_TRUE(RowOf(house, 500006)->objBidding->activeSelf()) << "the row took the counted bid";
    // The report has used up the bid id, so the store is free for the buy-out that follows.
    EXPECT_EQ(store->BidId, 0);

    // Buying out: the auction leaves the market; the win waits in the receive tab.
    house->OnClickAuctionHouseNode(RowOf(house, 500007));
    house->OnClickBuyOut();
    ASSERT_TRUE(PumpUntil([house] { return RowOf(house, 500007) == nullptr; }));
    // The earlier bid's push is still in the wallet's call list, so the buy-out is the last one.
    EXPECT_EQ(Transfer(wallet->CallsTo("pushTransaction").back())["quantity"].AsString(), "25.0000 EOS");
    house->OnDeactivate();

    auto* receive = Tab<wgShopReceive>("wgShopReceive");
    receive->OnActivate();
    ASSERT_TRUE(PumpUntil([receive] { return receive->mBidItems.Size() == 1; }));
    receive->OnClickTakeAll();
    ASSERT_TRUE(PumpUntil([receive] { return receive->mBidItems.Size() == 0; }));
    bool claimed = false;
    for (const Json& item : store->InventoryInfo.Items())
        claimed = claimed || item["code"].AsLong() == 500007;
    EXPECT_TRUE(claimed) << "the won bow is in the inventory";
    // A loading screen still up here would mean that some step of the trip never closed its own.
    EXPECT_FALSE(PopupManager::IsLoadingShown());
}

} // namespace
} // namespace velmora
