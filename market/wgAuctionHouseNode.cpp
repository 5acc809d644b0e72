/*
 * Draws one auction record as a row and keeps it current. SetAuctionItem stores a record and runs
 * Refresh, which fills the labels, the marker and the item cell and reads the end time once; after
 * that Update only works out the seconds left. A successful "/auction/bid" answer for the same
 * auction goes back through SetAuctionItem, so a first record and a newer one are drawn by the
 * same path. Taps on the row and its cancel button go to callbacks set from outside, and the
 * static text helpers also serve other forms that show an item.
 */
#include "market/wgAuctionHouseNode.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "heroes/wgEquipmentInInventory.h"
#include "market/AuctionRecord.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"
#include "wallet/EosAmount.h"

#include <algorithm>
#include <chrono>

namespace velmora {

using platform::Json;

VELMORA_REGISTER_COMPONENT(wgAuctionHouseNode)

void wgAuctionHouseNode::Bind(platform::Binder& b)
{
    b.Ref("mItem", mItem);
    b.Ref("txtItemName", txtItemName);
    b.Ref("txtBid", txtBid);
    b.Ref("objBidding", objBidding);
    b.Ref("txtBuyOut", txtBuyOut);
    b.Ref("txtTimeLeft", txtTimeLeft);
    b.Ref("objCancel", objCancel);
}

void wgAuctionHouseNode::Awake()
{
    // The row's own button and its cancel button are children of the row, so neither
    // outlives it.
    if (auto* button = gameObject().GetComponent<platform::Button>())
        button->onClick = [this] { OnClick(); };
    platform::OnClick(objCancel, this, &wgAuctionHouseNode::OnClickCancel);
}

void wgAuctionHouseNode::Start()
{
    // Listening starts here and ends in OnDestroy, whether or not a record is set, so OnBid has to
    // cope with an empty row.
    mSubscriptions.Listen("/auction/bid", this, &wgAuctionHouseNode::OnBid);
    if (auto* cell = mItem.Get())
        cell->SetClickCallback([this](const Json& itemInfo) { OnClickItem(itemInfo); });
}

void wgAuctionHouseNode::OnDestroy()
{
    mSubscriptions.Reset();
}

void wgAuctionHouseNode::Update()
{
    if (mAuctionItem)
        RefreshTimeLeft();
}

// Grade 3, enchant 5 and code 101 look up "grade_3" and "item_101" and give "(", the grade text,
// ")+5", a blank and the item text. With enchant 0 the "+" part is left out.
std::string wgAuctionHouseNode::GradedItemName(const Json& item)
{
    std::string name = "(" + platform::Localization::Get("grade_" + std::to_string(AuctionRecord::ReadUnits(item["grade"]))) + ")";
    if (const int64_t enchant = AuctionRecord::ReadUnits(item["enchant"]); enchant > 0)
        name += "+" + std::to_string(enchant);
    return name + " " + platform::Localization::Get("item_" + AuctionRecord::ReadId(item["code"]));
}

void wgAuctionHouseNode::PaintGradeColor(const platform::Ref<platform::Text>& label, const Json& item)
{
    if (auto* text = label.Get()) {
        // Grades outside the table take the first grade's colour, as an unknown grade
        // shows the first grade's frame in the item cell.
        const int64_t grade = AuctionRecord::ReadUnits(item["grade"]);
        // The range is tested on the 64-bit value, before the narrowing cast, so a huge number
        // cannot wrap into 1 to 5.
        const auto gradeCode = grade >= 1 && grade <= 5 ? static_cast<int32_t>(grade) : 1;
        text->SetColor(Common::GetGradeColor(static_cast<Common::ITEM_GRADE>(gradeCode)));
    }
}

std::string wgAuctionHouseNode::ItemNameText(const Json& item)
{
    std::string name = GradedItemName(item);
    // An amount of 1 adds nothing; 1200 adds " X" and the grouped number.
    if (const int64_t amount = AuctionRecord::ReadUnits(item["amount"]); amount >= 2)
        name += " X" + Common::ConvertCommaNumber(amount);
    return name;
}

std::string wgAuctionHouseNode::PriceText(int64_t units)
{
    return EosAmount::FormatGeneral(units) + " EOS";
}

void wgAuctionHouseNode::SetAuctionItem(Json auctionItem)
{
    mAuctionItem = std::move(auctionItem);
    Refresh();
}

void wgAuctionHouseNode::Refresh()
{
    // An empty optional equals no number, so the RefreshTimeLeft at the end always writes the
    // label, whatever the previous record showed.
    mShownRemainSec.reset();
    if (!mAuctionItem)
        return;
    // Must come before RefreshTimeLeft, which would otherwise count down to the end of the
    // previous record.
    mEndTime = DateTimeText::Parse(mAuctionItem["endTime"].AsString());
    const Json item = mAuctionItem["item"];
    platform::SetText(txtItemName, ItemNameText(item));
    PaintGradeColor(txtItemName, item);
    platform::SetText(txtBid, PriceText(AuctionRecord::ReadUnits(mAuctionItem["currentBidPrice"])));
    // 0 stands for a sale without a buy-out; the sell form sends it when its buy-out switch is
    // off.
    const int64_t buyOut = AuctionRecord::ReadUnits(mAuctionItem["buyOutPrice"]);
    platform::SetText(txtBuyOut, buyOut != 0 ? PriceText(buyOut) : platform::Localization::Get("none"));
    // Set in both directions, so a row that is given another record also loses the marker of the
    // one before.
    platform::SetActive(objBidding, AuctionRecord::HasMyBid(mAuctionItem));
    if (auto* cell = mItem.Get())
        cell->SetItem(item, false);
    RefreshTimeLeft();
}

void wgAuctionHouseNode::RefreshTimeLeft()
{
    const DataManager* store = DataManager::Instance();
    // An unreadable date goes to the store, which reports it once and counts it as now.
    const int64_t untilEnd = mEndTime
        ? std::chrono::duration_cast<std::chrono::seconds>(*mEndTime - store->GetDBDateTime()).count()
        : store->GetRemainSec(mAuctionItem["endTime"].AsString());
    // The cast to seconds drops the fraction, so 59.9 s left counts as 59. The clamp holds an
    // ended auction at 0, and from then on the comparison below skips the writing.
    const int64_t remain = std::max<int64_t>(0, untilEnd);
    if (mShownRemainSec == remain)
        return;
    mShownRemainSec = remain;
    platform::SetText(txtTimeLeft, Common::ConvertSecToTimeString(remain));
}

void wgAuctionHouseNode::SetClickCallback(ActionCallback clickCB)
{
    mClickCB = std::move(clickCB);
}

void wgAuctionHouseNode::SetCancelOn(CancelCallback cb)
{
    platform::SetActive(objCancel, true);
    mCancelClickCB = std::move(cb);
}

void wgAuctionHouseNode::OnClick()
{
    GameSoundManager::PlayButtonSound();
    if (mClickCB)
        mClickCB(this);
}

void wgAuctionHouseNode::OnClickCancel()
{
    if (!mCancelClickCB)
        return;
    GameSoundManager::PlayButtonSound();
    mCancelClickCB(this);
}

void wgAuctionHouseNode::OnClickItem(const Json&)
{
    GameSoundManager::PlayButtonSound();
    if (!mAuctionItem)
        return;
    PopupManager::Instance()->AddModalItemInfo(&transform(), mAuctionItem["item"], true, Common::ENCHANT_RESULT::none, false);
}

void wgAuctionHouseNode::OnBid(const std::string&, const Json& json)
{
    if (!IsTrueFlag(json["result"]) || !mAuctionItem)
        return;
    // Every row hears every bid answer and picks out its own by id. An empty id would match any
    // answer whose auction has none either, so it is turned away before the comparison.
    const std::string shown = AuctionRecord::Id(mAuctionItem);
    if (shown.empty())
        return;
    const Json auction = json["auction"];
    if (!auction.IsObject() || AuctionRecord::Id(auction) != shown)
        return;
    SetAuctionItem(auction);
}

} // namespace velmora
