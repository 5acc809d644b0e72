/*
 * Runs the shop page: its tabs, its chest and egg purchases, its free time chests and its red
 * dots. A purchase checks price, crystals and room, sends the request, plays an opening dialog and
 * starts a wait. The results appear only when both the wait has ended and the answer has arrived,
 * in either order; CheckBuyItem is where the two meet, through bBuyItemResult. Several items are
 * then shown one by one and finally as a summary. OnActivate subscribes to the answers, and Update
 * refreshes the time chest slots each frame while the page is active.
 */
#include "market/UIShop.h"

#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "foundation/wgChest.h"
#include "foundation/net/APIService.h"
#include "heroes/wgHeroEquipInventory.h"
#include "market/wgShopAuction.h"
#include "market/wgShopAuctionHouse.h"
#include "market/wgShopBidding.h"
#include "market/wgShopReceive.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <string>

namespace velmora {

using platform::Json;
using CC = Common::CRYSTAL_CODE;
using Grade = Common::CHEST_GRADE;
using Opening = UIShop::Product::Opening;

VELMORA_REGISTER_COMPONENT(UIShop)

namespace {

constexpr int64_t kFirstTimeChest = static_cast<int64_t>(Common::CHEST_CODE::chest_wood_1);
constexpr int64_t kLastTimeChest = static_cast<int64_t>(Common::CHEST_CODE::chest_silver_3);
constexpr int64_t kFirstPet = 600000;
constexpr int64_t kLastPet = 699999;

// Both bounds count as pets: 600000 and 699999 do, 700000 does not. The result picks which dialog
// ShowBoughtItem opens.
bool IsPet(const Json& item)
{
    const int64_t code = item["code"].AsLong();
    return code >= kFirstPet && code <= kLastPet;
}

// Builds a template field name: list "mShopChest.goTimeChests", index 1 and field "txtTime" give
// "mShopChest.goTimeChests.1.txtTime".
std::string Indexed(std::string_view list, size_t index, std::string_view field)
{
    return std::string(list) + "." + std::to_string(index) + "." + std::string(field);
}

} // namespace

// The second value is the number of inventory places the purchase needs, which the code's name
// does not always give: gold_chest_10 counts 11. Eggs count 0, which skips the room check. The
// grade matters only for chests; eggs are opened by their code, and Opening::none shows no opening
// dialog.
UIShop::Product UIShop::ProductOf(CC code)
{
    switch (code) {
    case CC::silver_chest: return { code, 1, Opening::chest, Grade::silver };
    case CC::silver_chest_11: return { code, 11, Opening::chest, Grade::silver };
    case CC::gold_chest: return { code, 1, Opening::chest, Grade::gold };
    case CC::gold_chest_10: return { code, 11, Opening::chest, Grade::gold };
    case CC::platinum_chest: return { code, 1, Opening::chest, Grade::platinum };
    case CC::platinum_chest_10: return { code, 11, Opening::chest, Grade::platinum };
    case CC::rare_egg:
    case CC::epic_egg:
    case CC::epic_egg_10: return { code, 0, Opening::egg, Grade::wood };
    default: return { code, 0, Opening::none, Grade::wood };
    }
}

// One unit of numInventory stands for six places. With numInventory 5 there are 30: holding 19
// items, a purchase of 11 just fits, while holding 20 it is refused. A purchase of 0 items passes
// even when the inventory is over full.
bool UIShop::HasRoomFor(int64_t numInventory, int64_t heldCount, int itemCount)
{
    return itemCount == 0 || 6 * numInventory >= heldCount + itemCount;
}

// Codes repeat over three slots: the first code gives slot 0, the next slot 1, the one after slot
// 2, then slot 0 again. Callers index the slot arrays with the result unchecked, so those need at
// least three entries.
std::optional<int> UIShop::TimeChestSlot(int64_t chestCode)
{
    if (chestCode < kFirstTimeChest || chestCode > kLastTimeChest)
        return std::nullopt;
    return static_cast<int>((chestCode - kFirstTimeChest) % 3);
}

void UIShop::Bind(platform::Binder& b)
{
    b.Ref("shopBidding", shopBidding);
    b.Ref("shopAuctionHouse", shopAuctionHouse);
    b.Ref("shopReceive", shopReceive);
    b.Ref("mShopAuction.heroEquipInventory", mShopAuction.heroEquipInventory);
    b.Ref("mShopAuction.shopAuction", mShopAuction.shopAuction);
    for (size_t i = 0; i < mShopChest.goTimeChests.size(); ++i) {
        auto& slot = mShopChest.goTimeChests[i];
        b.Ref(Indexed("mShopChest.goTimeChests", i, "txtTime"), slot.txtTime);
        b.Ref(Indexed("mShopChest.goTimeChests", i, "objChest"), slot.objChest);
        b.Ref(Indexed("mShopChest.goTimeChests", i, "btnOpen"), slot.btnOpen);
    }
    for (size_t i = 0; i < mShopChest.goChargeChests.size(); ++i) {
        auto& slot = mShopChest.goChargeChests[i];
        b.Ref(Indexed("mShopChest.goChargeChests", i, "txtCrystal"), slot.txtCrystal);
        b.Ref(Indexed("mShopChest.goChargeChests", i, "objChest"), slot.objChest);
        b.Ref(Indexed("mShopChest.goChargeChests", i, "btnBuy"), slot.btnBuy);
    }
    for (size_t i = 0; i < mShopChest.goTimeEggs.size(); ++i) {
        auto& slot = mShopChest.goTimeEggs[i];
        b.Ref(Indexed("mShopChest.goTimeEggs", i, "txtTime"), slot.txtTime);
        b.Ref(Indexed("mShopChest.goTimeEggs", i, "btnOpen"), slot.btnOpen);
    }
    for (size_t i = 0; i < mShopChest.goChargeEggs.size(); ++i) {
        auto& slot = mShopChest.goChargeEggs[i];
        b.Ref(Indexed("mShopChest.goChargeEggs", i, "txtCrystal"), slot.txtCrystal);
        b.Ref(Indexed("mShopChest.goChargeEggs", i, "btnBuy"), slot.btnBuy);
    }
    b.RefList("goTabOn", goTabOn);
    b.RefList("goTabOff", goTabOff);
    b.RefList("goPanels", goPanels);
    b.Ref("objReddotFreeChest", objReddotFreeChest);
    b.Ref("objReddotAuctionResult", objReddotAuctionResult);
    b.RefList("btnTabs", btnTabs);
    b.Ref("btnBuyCrystal", btnBuyCrystal);
}

void UIShop::Awake()
{
    platform::OnClickEach(btnTabs, [this](int tab) { OnClickTab(tab); });
    // Slot i sells the code at index i, and WritePrices labels it from the same array, so a button
    // always buys the product whose price it shows. Each lambda keeps its own copy of the code.
    for (size_t i = 0; i < kChargeChestCodes.size(); ++i)
        platform::OnClick(mShopChest.goChargeChests[i].btnBuy, [this, code = kChargeChestCodes[i]] { BuyChest(code); });
    for (size_t i = 0; i < kChargeEggCodes.size(); ++i)
        platform::OnClick(mShopChest.goChargeEggs[i].btnBuy, [this, code = kChargeEggCodes[i]] { BuyChest(code); });
    for (size_t i = 0; i < mShopChest.goTimeChests.size(); ++i)
        platform::OnClick(mShopChest.goTimeChests[i].btnOpen, [this, i] { OpenTimeChest(static_cast<int>(i)); });
    platform::OnClick(btnBuyCrystal, this, &UIShop::OnClickBuyCrystal);
}

void UIShop::Start()
{
    wgHeroEquipInventory* grid = mShopAuction.heroEquipInventory.Get();
    wgShopAuction* sell = mShopAuction.shopAuction.Get();
    // The grid and the sell form are joined only when both are set: a pick in the grid goes to the
    // form, and the form gets the grid. Prices are written either way.
    if (grid && sell) {
        // Both live in the sell panel, so the form outlives no pick of the grid.
        grid->SetCallback([sell](const Json& itemInfo) { sell->OnClickItem(itemInfo); });
        grid->SetSlotCallbackSelectItem();
        sell->mInventory = grid;
    }
    WritePrices();
}

void UIShop::OnDestroy()
{
    mSubscriptions.Reset();
}

void UIShop::WritePrices()
{
    // A product the price list lacks is not for sale: its slot says so rather than "0".
    const auto priceText = [](CC code) {
        const auto price = DataManager::Instance()->GetProductCP(code);
        return price ? Common::ConvertCommaNumber(static_cast<int64_t>(*price)) : std::string("-");
    };
    for (size_t i = 0; i < kChargeChestCodes.size(); ++i)
        platform::SetText(mShopChest.goChargeChests[i].txtCrystal, priceText(kChargeChestCodes[i]));
    for (size_t i = 0; i < kChargeEggCodes.size(); ++i)
        platform::SetText(mShopChest.goChargeEggs[i].txtCrystal, priceText(kChargeEggCodes[i]));
}

void UIShop::OnActivate()
{
    // Shown again after every run without a hiding before: subscribe from scratch.
    mSubscriptions.Reset();
    mActivation = true;
    mSubscriptions.Listen("/shop/openTimeChest", this, &UIShop::OnShopOpenTimeChest);
    mSubscriptions.Listen("/shop/buy", this, &UIShop::OnShopBuy);
    mSubscriptions.Listen("/auction/register", this, &UIShop::OnRegister);
    mSubscriptions.Listen("/user/getReddot", this, &UIShop::OnRedDot);
    APIService::GetShopInfo();
}

void UIShop::OnClickTab(int tabIndex)
{
    // A tap on the tab already open does nothing, not even the sound.
    if (tabIndex == mTabIndex)
        return;
    GameSoundManager::PlayButtonSound();
    platform::TabStrip(goTabOn, goTabOff, goPanels).Show(tabIndex);
    // The old tab's widget is switched off while mTabIndex still names it; only then does the
    // index move on and the new widget start.
    SwitchTabWidget(mTabIndex, false);
    mTabIndex = tabIndex;
    SwitchTabWidget(mTabIndex, true);
    APIService::GetReddot();
}

// Tab 0 has no widget of its own: opening it asks for fresh shop data and leaving it needs
// nothing. Tab 3 also reloads its item grid when opened. An index outside 0 to 4 is ignored.
void UIShop::SwitchTabWidget(int tab, bool on)
{
    const auto toggle = [on](auto* widget) {
        if (!widget)
            return;
        if (on)
            widget->OnActivate();
        else
            widget->OnDeactivate();
    };
    switch (tab) {
    case 0:
        if (on)
            APIService::GetShopInfo();
        break;
    case 1: toggle(shopAuctionHouse.Get()); break;
    case 2: toggle(shopBidding.Get()); break;
    case 3:
        toggle(mShopAuction.shopAuction.Get());
        if (on)
            refreshShopAuction();
        break;
    case 4: toggle(shopReceive.Get()); break;
    default: break;
    }
}

void UIShop::OnClickBuyCrystal()
{
    PopupManager::Instance()->AddModalBuyCrystal(&transform());
}

// Shows the store's inventory as it stands at the time of the call; nothing is requested from the
// server here.
void UIShop::refreshShopAuction()
{
    if (wgHeroEquipInventory* grid = mShopAuction.heroEquipInventory.Get())
        grid->SetInventory(DataManager::Instance()->InventoryInfo);
}

// The checks run in order, price, crystals, room, and the first that fails ends the purchase
// before anything is sent. A balance equal to the price is enough. Crystals are not deducted here.
void UIShop::BuyChest(CC code)
{
    GameSoundManager::PlayButtonSound();
    DataManager* store = DataManager::Instance();
    const auto price = store->GetProductCP(code);
    if (!price) {
        platform::Log::Warning("[UIShop] product " + std::to_string(static_cast<int>(code)) + " has no price; not for sale");
        return;
    }
    if (store->UserInfo["crystal"].AsLong() < *price) {
        PopupManager::Instance()->AddModalNoCrystal(&transform());
        return;
    }
    const Product product = ProductOf(code);
    const int64_t held = static_cast<int64_t>(store->InventoryInfo.Size());
    if (!HasRoomFor(store->UserInfo["numInventory"].AsLong(), held, product.itemCount)) {
        PopupManager::Instance()->AddModalInfo(&transform(), platform::Localization::Get("not_enough_inventory"));
        return;
    }
    // The reset comes before the request, so it cannot wipe out anything the answer to this
    // purchase sets.
    BeginPurchase();
    APIService::Buy(code);
    if (product.opening == Opening::chest)
        PopupManager::Instance()->AddModalOpenChest(&transform(), product.grade);
    else if (product.opening == Opening::egg)
        PopupManager::Instance()->AddModalOpenChest(&transform(), code);
    // The wait is started even for a product without an opening dialog, since the results need
    // both halves. The handle is kept so that an answer without items, or the next purchase, can
    // stop it.
    mResultWait = StartSequence(OpenChestAnimation());
}

// The entry is the one UpdateTimeChests last stored for this slot. Until one has been stored there
// is no object, and the tap ends after the sound.
void UIShop::OpenTimeChest(int idx)
{
    GameSoundManager::PlayButtonSound();
    if (idx < 0 || idx >= static_cast<int>(mShopChest.timeChests.size()))
        return;
    // The slot's own entry decides, not the list's entry at that index: the list holds the
    // chests in the server's order, the slots by kind.
    const Json entry = mShopChest.timeChests[idx];
    if (!entry.IsObject())
        return;
    BeginPurchase();
    APIService::OpenTimeChest(entry["_id"].AsString());
    // Slots count from 0 and the grades used here from 1, so slot 0 opens with the grade of value
    // 1 and slot 2 with that of value 3.
    if (idx < static_cast<int>(mShopChest.goTimeChests.size()))
        PopupManager::Instance()->AddModalOpenChest(&transform(), static_cast<Grade>(idx + 1));
    mResultWait = StartSequence(OpenChestAnimation());
}

// Stops the previous purchase's wait as well as clearing its results; left running, its end would
// count as one half of the new purchase.
void UIShop::BeginPurchase()
{
    mResultWait.Stop();
    bBuyItemResult = false;
    mBuyItems = Json();
}

platform::Sequence UIShop::OpenChestAnimation()
{
    co_await platform::Wait(kResultDelaySeconds);
    CheckBuyItem();
}

void UIShop::OnShopBuy(const std::string&, const Json& json) { OnPurchaseAnswer(json); }

void UIShop::OnShopOpenTimeChest(const std::string&, const Json& json) { OnPurchaseAnswer(json); }

// Shared by bought chests and time chests. The items are stored before CheckBuyItem is called,
// because that call shows them at once if the wait is already over.
void UIShop::OnPurchaseAnswer(const Json& json)
{
    const Json items = json["items"];
    if (AnswerSucceeded(json) && items.IsArray() && items.Size() > 0) {
        mBuyItems = items;
        CheckBuyItem();
        return;
    }
    // Nothing to show: the wait must not show results at its end, nor leave the meeting half
    // done for the next purchase.
    platform::Log::Info("[UIShop] the purchase brought nothing to show");
    mResultWait.Stop();
    bBuyItemResult = false;
}

// Called once by the wait and once by the answer. The first call only sets the flag; the second
// finds it set, clears it and shows the results. If the answer comes first, its items stay in
// mBuyItems until the wait ends. One item gets a single dialog, two or more start the chain at
// index 0.
void UIShop::CheckBuyItem()
{
    if (!bBuyItemResult) {
        bBuyItemResult = true;
        return;
    }
    bBuyItemResult = false;
    if (mBuyItems.Size() >= 2) {
        mBuyItemIdx = 0;
        CheckBuyItems();
    } else if (mBuyItems.Size() == 1) {
        ShowBoughtItem(mBuyItems[0], false);
    }
}

// Each call shows one item and returns; the dialog's next callback calls again. With 3 items the
// calls show indexes 0, 1 and 2, and the fourth finds index 3 past the end and opens the summary.
void UIShop::CheckBuyItems()
{
    if (mBuyItemIdx >= static_cast<int>(mBuyItems.Size())) {
        BuyItemsInfo();
        return;
    }
    const Json item = mBuyItems[mBuyItemIdx];
    // Moved on before the dialog opens, so its next callback finds the following item.
    ++mBuyItemIdx;
    ShowBoughtItem(item, true);
}

void UIShop::ShowBoughtItem(const Json& item, bool chained)
{
    // The dialogs may outlive the page's scene object by a frame; their callbacks check it.
    PopupManager::Callback next, skip;
    // A single item leaves both callbacks empty, so no further item and no summary follow it. In a
    // chain, next goes on to the following item and skip jumps straight to the summary.
    if (chained) {
        platform::Ref<UIShop> self(this);
        next = [self] {
            if (UIShop* shop = self.Get())
                shop->CheckBuyItems();
        };
        skip = [self] {
            if (UIShop* shop = self.Get())
                shop->BuyItemsInfo();
        };
    }
    if (IsPet(item))
        PopupManager::Instance()->AddModalBuyPetInfo(&transform(), item, std::move(next), std::move(skip));
    else
        PopupManager::Instance()->AddModalBuyItemInfo(&transform(), item, std::move(next), std::move(skip));
}

void UIShop::BuyItemsInfo()
{
    PopupManager::Instance()->AddModalBuyItem(&transform(), mBuyItems);
}

// The answer's own content is not used beyond its success: the grid is redrawn from the store. A
// failed registration leaves it as it is.
void UIShop::OnRegister(const std::string&, const Json& json)
{
    if (AnswerSucceeded(json))
        refreshShopAuction();
}

void UIShop::OnRedDot(const std::string&, const Json& json)
{
    const Json reddot = json["reddot"];
    if (!reddot.IsObject())
        return;
    // The presence of the key decides, not its value, so a key holding false would still light the
    // dot. A missing key hides it, while an answer without a "reddot" object leaves both dots
    // unchanged.
    platform::SetActive(objReddotAuctionResult, reddot.Has("auction_result"));
    platform::SetActive(objReddotFreeChest, reddot.Has("shop_freechest"));
}

void UIShop::Update()
{
    if (mActivation)
        UpdateTimeChests();
}

// Runs every frame while the page is active, so the countdown moves and the button unlocks without
// a new answer from the server. Until the store holds an array of chests, the slots are left
// untouched.
void UIShop::UpdateTimeChests()
{
    DataManager* store = DataManager::Instance();
    const Json chests = store->TimeChests;
    if (!chests.IsArray())
        return;
    for (const Json& entry : chests.Items()) {
        // The time egg has no slot, and a code the shop does not know is left alone.
        const auto slotIndex = TimeChestSlot(entry["chestCode"].AsLong());
        if (!slotIndex)
            continue;
        SHOP_TIME_CHEST& slot = mShopChest.goTimeChests[*slotIndex];
        const int64_t remaining = store->GetRemainSec(entry["freeDate"].AsString());
        platform::SetText(slot.txtTime, Common::ConvertSecToTimeString(remaining));
        // Kept for OpenTimeChest, which takes the "_id" to send from it. If two entries map to one
        // slot, the later one in the list wins, for the text and button too.
        mShopChest.timeChests[*slotIndex] = entry;
        if (platform::Button* button = slot.btnOpen.Get()) {
            // Zero seconds left already counts as ready. The sprite follows the same flag as the
            // button's state, so the two cannot disagree.
            const bool ready = remaining <= 0;
            button->SetInteractable(ready);
            if (auto* image = button->gameObject().GetComponent<platform::Image>())
                image->SetSprite(ResourcesManager::GetUISprite(ready ? "button 01" : "button 06"));
        }
    }
}

} // namespace velmora
