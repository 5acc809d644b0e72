/*
 * Runs the sell form as two states around mSelectItemInfo: null shows the picking panel, a record
 * shows the registration form. OnActivate subscribes and empties the form; OnClickItem stores the
 * choice and asks for prices, which OnRecommendPrice writes into the inputs. OnClickRegister
 * checks everything and sends the sale, and only a successful answer in OnRegister empties the
 * form again. OnClickHours keeps the tick, the duration and the shown fee in step. The grid in
 * mInventory is set from outside, so each use of it allows for its absence.
 */
#include "market/wgShopAuction.h"

#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/JsonNumber.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgHeroEquipInventory.h"
#include "market/AuctionPrice.h"
#include "market/AuctionRecord.h"
#include "market/MarketInfo.h"
#include "market/wgAuctionHouseNode.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/InputField.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

using platform::Json;
using platform::Log;

VELMORA_REGISTER_COMPONENT(wgShopAuction)

void wgShopAuction::Bind(platform::Binder& b)
{
    b.Ref("objSelect", objSelect);
    b.Ref("objRegist", objRegist);
    b.Ref("mItem", mItem);
    b.Ref("txtItemName", txtItemName);
    b.Ref("ifBuyItNot", ifBuyItNot);
    b.Ref("ifStartingPrice", ifStartingPrice);
    b.Ref("txtCost", txtCost);
    b.Ref("objBuyOutCheck", objBuyOutCheck);
    b.RefList("objCheck", objCheck);
    b.RefList("btnHours", btnHours);
    b.Ref("btnBuyOut", btnBuyOut);
    b.Ref("btnRegister", btnRegister);
    b.Ref("btnClose", btnClose);
    b.Ref("btnHelp", btnHelp);
    b.Ref("btnSalesList", btnSalesList);
}

void wgShopAuction::Awake()
{
    // The position of a button in btnHours is the index OnClickHours receives, so the bound list
    // has to follow the order of kHours and objCheck.
    platform::OnClickEach(btnHours, [this](int index) { OnClickHours(index); });
    platform::OnClick(btnBuyOut, this, &wgShopAuction::OnClickBuyOut);
    platform::OnClick(btnRegister, this, &wgShopAuction::OnClickRegister);
    platform::OnClick(btnClose, this, &wgShopAuction::OnClickClose);
    platform::OnClick(btnHelp, this, &wgShopAuction::OnClickHelp);
    platform::OnClick(btnSalesList, this, &wgShopAuction::OnClickSalesList);
}

void wgShopAuction::Start()
{
    // The cell is a child of the tab, so the callback never outlives it.
    if (auto* cell = mItem.Get())
        cell->SetClickCallback([this](const Json& itemInfo) { OnClickItemInfo(itemInfo); });
    // Shown as the form's state says: the tab may have been opened before its first frame.
    platform::SetActive(objSelect, !mSelectItemInfo);
    platform::SetActive(objRegist, static_cast<bool>(mSelectItemInfo));
}

// Covers a form destroyed while its tab is still open, when OnDeactivate has not run.
void wgShopAuction::OnDestroy() { mSubscriptions.Reset(); }

Common::CRYSTAL_CODE wgShopAuction::FeeProductOfIndex(int nIdx)
{
    switch (nIdx) {
    case 0: return Common::CRYSTAL_CODE::auction_fee_8;
    case 1: return Common::CRYSTAL_CODE::auction_fee_24;
    default: return Common::CRYSTAL_CODE::auction_fee_72;
    }
}

Common::CRYSTAL_CODE wgShopAuction::FeeProductOfTime(int time)
{
    // Turns the seconds back into a button index, so both functions share one table: 86400 is
    // kHours[1], which gives auction_fee_24.
    for (int i = 0; i < 3; ++i)
        if (time == kHours[i])
            return FeeProductOfIndex(i);
    return Common::CRYSTAL_CODE::auction_fee_72;
}

void wgShopAuction::OnActivate()
{
    mSubscriptions.Listen("/auction/recommendPrice", this, &wgShopAuction::OnRecommendPrice);
    mSubscriptions.Listen("/auction/register", this, &wgShopAuction::OnRegister);
    ClearSelectItem();
}

void wgShopAuction::OnDeactivate() { mSubscriptions.Reset(); }

void wgShopAuction::ClearSelectItem()
{
    // The tick is taken off while the record is still held, since the grid finds the item by it;
    // after the reset below nothing would tell which one to untick.
    if (mSelectItemInfo)
        if (auto* grid = mInventory.Get())
            grid->SetCheck(mSelectItemInfo, false);
    platform::SetActive(objSelect, true);
    platform::SetActive(objRegist, false);
    mSelectItemInfo = Json();
    if (auto* cell = mItem.Get())
        cell->SetItem(Json(), false);
    // Going through the button handler resets the tick, mTime and the fee together and reads the
    // fee price anew. It also plays the button sound, so opening the tab and a successful
    // registration are heard too. The texts of the two price inputs are not touched here.
    OnClickHours(0);
    mBuyOut = true;
    ShowBuyOut();
}

// Hides the price input without changing its text. OnClickRegister looks at mBuyOut, so a price
// left in the hidden input is not sent.
void wgShopAuction::ShowBuyOut()
{
    platform::SetActive(objBuyOutCheck, mBuyOut);
    platform::SetActive(ifBuyItNot, mBuyOut);
}

void wgShopAuction::OnClickItem(const Json& itemInfo)
{
    if (!itemInfo.IsObject())
        return;
    // An equipState that cannot be read does not equal 1, so such an item counts as unequipped. A
    // refusal returns before anything changes, and an earlier choice stays.
    if (ReadAnswerInteger(itemInfo["equipState"]) == 1) {
        ShowMarketInfo("item_noAuction");
        return;
    }
    wgHeroEquipInventory* grid = mInventory.Get();
    // The old choice loses its tick before it is overwritten, which keeps at most one item ticked
    // by this form.
    if (mSelectItemInfo && grid)
        grid->SetCheck(mSelectItemInfo, false);
    mSelectItemInfo = itemInfo;
    // The choice is stored before the request, because OnRecommendPrice drops an answer that finds
    // no chosen item.
    APIService::GetAuctionRecommendPrice(AuctionRecord::Id(itemInfo));
    platform::SetText(txtItemName, wgAuctionHouseNode::GradedItemName(itemInfo));
    wgAuctionHouseNode::PaintGradeColor(txtItemName, itemInfo);
    if (auto* cell = mItem.Get())
        cell->SetItem(itemInfo, false);
    platform::SetActive(objSelect, false);
    platform::SetActive(objRegist, true);
    if (grid)
        grid->SetCheck(itemInfo, true);
}

void wgShopAuction::OnClickItemInfo(const Json& itemInfo)
{
    if (!itemInfo.IsObject())
        return;
    PopupManager::Instance()->AddModalItemInfo(&transform(), itemInfo, true, Common::ENCHANT_RESULT::none, false);
}

// Button 1, for example, ticks only objCheck[1], sets mTime to 86400 and shows the price of
// auction_fee_24.
void wgShopAuction::OnClickHours(int nIdx)
{
    GameSoundManager::PlayButtonSound();
    for (size_t i = 0; i < objCheck.size(); ++i)
        platform::SetActive(objCheck[i], static_cast<int>(i) == nIdx);
    mHoursIdx = nIdx;
    if (nIdx >= 0 && nIdx < 3)
        mTime = kHours[nIdx];
    mCost = DataManager::Instance()->GetProductCP(FeeProductOfIndex(nIdx));
    // A fee product without a price shows "-", and OnClickRegister then refuses to send the sale.
    platform::SetText(txtCost, mCost ? Common::ConvertCommaNumber(static_cast<int64_t>(*mCost)) : std::string("-"));
}

void wgShopAuction::OnClickBuyOut()
{
    mBuyOut = !mBuyOut;
    ShowBuyOut();
}

void wgShopAuction::OnClickRegister()
{
    GameSoundManager::PlayButtonSound();
    DataManager* store = DataManager::Instance();
    if (store->IsGuest()) {
        ShowMarketInfo("no_guest_user");
        return;
    }
    const std::string itemId = mSelectItemInfo ? AuctionRecord::Id(mSelectItemInfo) : std::string();
    if (itemId.empty()) {
        ShowMarketInfo("shop_selectItem");
        return;
    }
    // The fee is looked up again from mTime, the duration that is sent, instead of taken from
    // mCost, so the test uses the store's present price.
    const auto fee = store->GetProductCP(FeeProductOfTime(mTime));
    if (!fee) {
        Log::Warning("[wgShopAuction] the sale's fee has no price; nothing is registered");
        return;
    }
    // A crystal count that cannot be read counts as 0. Holding exactly the fee is enough: 50
    // crystals pay a fee of 50.
    if (ReadAnswerInteger(store->UserInfo["crystal"]).value_or(0) < *fee) {
        PopupManager::Instance()->AddModalNoCrystal(nullptr);
        return;
    }
    // A missing input and a text that ParseTyped refuses both come out as nothing, so one test
    // below covers both.
    const auto typed = [](const platform::Ref<platform::InputField>& field) {
        const auto* input = field.Get();
        return input ? AuctionPrice::ParseTyped(input->text()) : std::nullopt;
    };
    const auto buyOut = typed(ifBuyItNot);
    const auto start = typed(ifStartingPrice);
    // The buy-out text matters only while the switch is on. This test also makes sure that the
    // later reads of *buyOut have a value.
    if (mBuyOut && !buyOut) {
        ShowMarketInfo("auction_invalid_buyout");
        return;
    }
    if (!start) {
        ShowMarketInfo("auction_invalid_startingprice");
        return;
    }
    // Equal prices pass: with a start of 50000 units a buy-out of 50000 is accepted and 49999 is
    // refused. Together with the minimum test on the start price, this keeps an offered buy-out at
    // or above the minimum as well.
    if (mBuyOut && *buyOut < *start) {
        ShowMarketInfo("auction_invalid_buyout");
        return;
    }
    if (*start < AuctionPrice::kMinimumStart) {
        ShowMarketInfo("auction_invalid_startingprice");
        return;
    }
    // Nothing is cleared here; the form keeps its item and prices until the answer comes. A
    // buy-out of 0 tells that none is offered, and the auction rows show it as "none".
    APIService::RegisterAuction(itemId, mTime, *start, mBuyOut ? *buyOut : 0);
}

void wgShopAuction::OnClickClose()
{
    GameSoundManager::PlayButtonSound();
    ClearSelectItem();
}

void wgShopAuction::OnClickHelp()
{
    GameSoundManager::PlayButtonSound();
    ShowMarketInfo("info_sales_not_refund");
}

void wgShopAuction::OnClickSalesList()
{
    GameSoundManager::PlayButtonSound();
    PopupManager::Instance()->AddModalSalesList(&transform());
}

void wgShopAuction::OnRecommendPrice(const std::string&, const Json& json)
{
    // An answer that comes after the form was emptied has no item to price and is dropped.
    if (!AnswerSucceeded(json) || !mSelectItemInfo)
        return;
    // Each proposal is written only when it is a price, so a malformed one leaves what the
    // player sees (and may have typed) in its field.
    const auto propose = [](const platform::Ref<platform::InputField>& field, const Json& value, std::string_view key) {
        const auto units = AuctionPrice::ReadProposal(value);
        if (!units) {
            Log::Warning("[wgShopAuction] /auction/recommendPrice without a price in \"" + std::string(key) + "\"");
            return;
        }
        if (auto* input = field.Get())
            input->SetText(AuctionPrice::Write(*units));
    };
    // The two fields are handled apart, so a bad buy-out does not hold back a good start price.
    // The buy-out is written even while its input is hidden, ready for the switch to be turned on.
    propose(ifBuyItNot, json["buyOut"], "buyOut");
    propose(ifStartingPrice, json["startPrice"], "startPrice");
}

void wgShopAuction::OnRegister(const std::string&, const Json& json)
{
    // The clearing also unticks the item in the grid; taking it out of the grid is not done here.
    if (AnswerSucceeded(json))
        ClearSelectItem();
}

} // namespace velmora
