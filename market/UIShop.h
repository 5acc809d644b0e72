#pragma once

#include "foundation/Common.h"
#include "foundation/UIMainBase.h"
#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
}

namespace velmora {

class wgChest;
class wgHeroEquipInventory;
class wgShopAuction;
class wgShopAuctionHouse;
class wgShopBidding;
class wgShopReceive;

// The lobby's shop page, made from the template "wgShop" that the "Main" scene names. Five
// tabs: 0 crystal chests, eggs and the free time chests, which the page runs itself; 1 the
// auction house, 2 my bids, 3 the sell form and 4 the finished auctions to collect, each
// with its own widget. It shows the red dots of free chests and of auction outcomes, and
// ties every purchase to its opening animation: the bought items show on the later of the
// server's answer and the end of a 1.7 s wait, never before either.
//
// Leaving the page keeps the open tab and leaves its widget on; only a tab change switches a
// tab widget off.
class UIShop : public UIMainBase {
public:
    // Seconds after a purchase before its results may show.
    static constexpr float kResultDelaySeconds = 1.7f;
    static constexpr int kTabCount = 5;

    struct SHOP_TIME_CHEST {
        platform::Ref<platform::Text> txtTime;
        platform::Ref<wgChest> objChest;
        platform::Ref<platform::Button> btnOpen;
    };
    struct SHOP_CHARGE_CHEST {
        platform::Ref<platform::Text> txtCrystal;
        platform::Ref<wgChest> objChest;
        platform::Ref<platform::Button> btnBuy; // buys the slot's product
    };
    struct SHOP_TIME_EGG {
        platform::Ref<platform::Text> txtTime;
        platform::Ref<platform::Button> btnOpen;
    };
    struct SHOP_CHARGE_EGG {
        platform::Ref<platform::Text> txtCrystal;
        platform::Ref<platform::Button> btnBuy;
    };
    // Tab 0. The time-chest slots are wood, iron and silver; the egg slot is never updated.
    struct SHOP_CHEST {
        std::array<SHOP_TIME_CHEST, 3> goTimeChests;
        std::array<SHOP_CHARGE_CHEST, 4> goChargeChests;
        std::array<SHOP_TIME_EGG, 1> goTimeEggs;
        std::array<SHOP_CHARGE_EGG, 3> goChargeEggs;
        // The time-chest entry each slot showed last (the fourth, the egg's, stays empty).
        std::array<platform::Json, 4> timeChests;
    };
    // Tab 3: the sell form and the inventory grid it picks from.
    struct SHOP_AUCTION {
        platform::Ref<wgHeroEquipInventory> heroEquipInventory;
        platform::Ref<wgShopAuction> shopAuction;
    };

    // What buying a product involves: how many items it brings (0: no inventory test) and
    // the opening it plays (a chest grade, an egg, or none).
    struct Product {
        Common::CRYSTAL_CODE code;
        int itemCount;
        enum class Opening { none, chest, egg } opening;
        Common::CHEST_GRADE grade;
    };
    // The products of the chest and egg slots, in slot order.
    static constexpr std::array<Common::CRYSTAL_CODE, 4> kChargeChestCodes = { Common::CRYSTAL_CODE::silver_chest,
        Common::CRYSTAL_CODE::silver_chest_11, Common::CRYSTAL_CODE::gold_chest, Common::CRYSTAL_CODE::gold_chest_10 };
    static constexpr std::array<Common::CRYSTAL_CODE, 3> kChargeEggCodes = { Common::CRYSTAL_CODE::rare_egg,
        Common::CRYSTAL_CODE::epic_egg, Common::CRYSTAL_CODE::epic_egg_10 };
    // How a product is bought; any code outside the shop's table has no test and no opening.
    static Product ProductOf(Common::CRYSTAL_CODE code);
    // Whether `itemCount` more items fit: 6 slots per unit of "numInventory" against the held
    // count plus the new ones.
    static bool HasRoomFor(int64_t numInventory, int64_t heldCount, int itemCount);
    // The time-chest slot of a chest code (wood 0, iron 1, silver 2), or none for any code
    // outside 301001 to 301009.
    static std::optional<int> TimeChestSlot(int64_t chestCode);

    // The lobby shows the page: its subscriptions dropped and made again (the lobby shows it
    // again after every run), the flag set, the time chests asked for.
    void OnActivate() override;
    // A tab button: nothing for the open tab; else the sound, the looks and panels, the old
    // tab's widget off, the new one on (tab 0 asks for the time chests), and the red dots.
    void OnClickTab(int tabIndex);
    // A buy button: the sound; refused without a price, without the crystals (the no-crystal
    // question) or without the room ("not_enough_inventory"); else the purchase sent, its
    // opening shown and the result wait begun.
    void BuyChest(Common::CRYSTAL_CODE code);
    // An open button (0 wood, 1 iron, 2 silver): the sound; with an entry remembered for the
    // slot, "/shop/openTimeChest" for it, the chest of the slot's grade and the result wait.
    void OpenTimeChest(int idx);
    // The crystal button: the crystal purchase dialog.
    void OnClickBuyCrystal();
    // The sell tab's grid takes the store's inventory.
    void refreshShopAuction();

    // Listeners while the page is shown.
    void OnShopOpenTimeChest(const std::string& cmd, const platform::Json& json);
    void OnShopBuy(const std::string& cmd, const platform::Json& json);
    void OnRegister(const std::string& cmd, const platform::Json& json);
    void OnRedDot(const std::string& cmd, const platform::Json& json);

    // The meeting of the purchase's answer and its wait: the first of the two only marks
    // that it came, the second shows the results (one item in its dialog, several one after
    // another, then the summary).
    void CheckBuyItem();
    // The next item of a multi-item result, or the summary after the last.
    void CheckBuyItems();
    // The summary of every item of the result.
    void BuyItemsInfo();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "UIShop"; }

    platform::Ref<wgShopBidding> shopBidding;
    platform::Ref<wgShopAuctionHouse> shopAuctionHouse;
    platform::Ref<wgShopReceive> shopReceive;
    SHOP_AUCTION mShopAuction;
    SHOP_CHEST mShopChest;
    std::vector<platform::Ref<platform::GameObject>> goTabOn;
    std::vector<platform::Ref<platform::GameObject>> goTabOff;
    std::vector<platform::Ref<platform::GameObject>> goPanels;
    platform::Ref<platform::GameObject> objReddotFreeChest;
    platform::Ref<platform::GameObject> objReddotAuctionResult;
    int mTabIndex = 0;
    bool bBuyItemResult = false;
    platform::Json mBuyItems;
    int mBuyItemIdx = 0;

    // The tab buttons, by tab, and the crystal purchase button.
    std::vector<platform::Ref<platform::Button>> btnTabs;
    platform::Ref<platform::Button> btnBuyCrystal;

protected:
    // Wires the buttons.
    void Awake() override;
    // The first frame: the sell tab's grid wired, the slots' prices written.
    void Start() override;
    // The time-chest countdown while the page is shown.
    void Update() override;
    void OnDestroy() override;

private:
    // The timed half of the meeting: waits, then CheckBuyItem.
    platform::Sequence OpenChestAnimation();
    // A new purchase: the meeting starts over and the wait of an earlier one ends.
    void BeginPurchase();
    // The answer half of the meeting; a refused or empty answer ends the purchase instead.
    void OnPurchaseAnswer(const platform::Json& json);
    // The item or pet dialog of one bought record in its purchase form.
    void ShowBoughtItem(const platform::Json& item, bool chained);
    void WritePrices();
    // Switches the widget of a tab on or off (tab 0 has none).
    void SwitchTabWidget(int tab, bool on);
    void UpdateTimeChests();

    platform::SequenceHandle mResultWait;
};

} // namespace velmora
