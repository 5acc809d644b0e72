/*
 * Draws one finished sale or bid and claims it when its button is clicked. A row holds at most one
 * of the two records, and which one is filled decides both the kind that Refresh draws and the
 * claim that OnClickTake sends. The kind then picks the wording, the colour and whether the item
 * or the EOS part is visible. The row does not remove itself after a claim; the receive tab
 * rebuilds its rows when the answer arrives.
 */
#include "market/wgShopReceiveNode.h"

#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/net/APIService.h"
#include "heroes/wgEquipmentInInventory.h"
#include "market/AuctionRecord.h"
#include "market/wgAuctionHouseNode.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"
#include "wallet/EosAmount.h"

namespace velmora {

using platform::Color;
using platform::Json;
using platform::Localization;

VELMORA_REGISTER_COMPONENT(wgShopReceiveNode)

namespace {

constexpr Color kRed = Color::FromBytes(255, 0, 0);
constexpr Color kBlue = Color::FromBytes(0, 0, 255);

// Units are 0.0001 EOS, so 15000 gives "1.5000 EOS".
std::string FourDecimals(const Json& units) { return EosAmount::Format(AuctionRecord::ReadUnits(units)) + " EOS"; }

} // namespace

void wgShopReceiveNode::Bind(platform::Binder& b)
{
    b.Ref("objItem", objItem);
    b.Ref("objEos", objEos);
    b.Ref("mItem", mItem);
    b.Ref("txtItemName", txtItemName);
    b.Ref("txtEos", txtEos);
    b.Ref("txtTime", txtTime);
    b.Ref("txtContent", txtContent);
    b.Ref("txtTarget", txtTarget);
    b.Ref("btnTake", btnTake);
}

void wgShopReceiveNode::Awake() { platform::OnClick(btnTake, this, &wgShopReceiveNode::OnClickTake); }

wgShopReceiveNode::Kind wgShopReceiveNode::KindOfSale(const Json& sale)
{
    return AuctionRecord::IsSold(sale) ? Kind::sold : Kind::unsold;
}

wgShopReceiveNode::Kind wgShopReceiveNode::KindOfBid(const Json& bid)
{
    return AuctionRecord::IsWon(bid) ? Kind::won : Kind::lost;
}

std::string wgShopReceiveNode::ItemName(const Json& item)
{
    std::string name;
    // An enchant level of 3 puts "+3 " before the localised name; level 0 adds nothing.
    if (const int64_t enchant = AuctionRecord::ReadUnits(item["enchant"]); enchant >= 1)
        name = "+" + std::to_string(enchant) + " ";
    return name + Localization::Get("item_" + AuctionRecord::ReadId(item["code"]));
}

void wgShopReceiveNode::SetAuctionItem(Json auctionItem)
{
    mAuctionItem = std::move(auctionItem);
    // The other record must be emptied: Refresh and OnClickTake look at the sale first, so a sale
    // left over from earlier use would hide a bid set after it.
    mBidItem = Json();
    Refresh();
}

void wgShopReceiveNode::SetBidItem(Json bidItem)
{
    mBidItem = std::move(bidItem);
    mAuctionItem = Json();
    Refresh();
}

void wgShopReceiveNode::Refresh()
{
    // The sale wins if it is filled. With neither record set there is nothing to draw, and the
    // texts stay as they are.
    const Json record = mAuctionItem ? mAuctionItem : mBidItem;
    if (!record)
        return;
    const Kind kind = mAuctionItem ? KindOfSale(record) : KindOfBid(record);
    const Json item = record["item"];
    // What the player collects decides the part shown: an unsold or won item comes as the item, a
    // sold or lost one as EOS.
    const bool itemRow = kind == Kind::unsold || kind == Kind::won;

    std::string content;
    std::string target;
    // Red is the default and stands for the two failures, unsold and lost; the won and sold cases
    // switch to blue.
    Color colour = kRed;
    switch (kind) {
    case Kind::unsold:
        content = Localization::Get("auction_fail");
        // Item rows name a price in this line, since the item itself is drawn in the cell; EOS
        // rows name the item here instead.
        target = Localization::Get("shop_startingPrice") + " " + FourDecimals(record["startPrice"]);
        break;
    case Kind::won:
        content = Localization::Get("bid_success");
        target = Localization::Get("bid_price") + " " + FourDecimals(record["currentBidPrice"]);
        colour = kBlue;
        break;
    case Kind::sold:
        content = Localization::Get("payout");
        target = Localization::Get("sale_item") + " " + ItemName(item);
        colour = kBlue;
        break;
    case Kind::lost:
        content = Localization::Get("bid_fail");
        target = Localization::Get("bid_item") + " " + ItemName(item);
        break;
    }
    platform::SetText(txtContent, content);
    if (auto* text = txtContent.Get())
        text->SetColor(colour);
    platform::SetText(txtTarget, target);
    // A sale pays its "payout", while a lost bid gives back "currentBidPrice". Item rows get this
    // text as well, but their EOS part is switched off below.
    platform::SetText(txtEos, FourDecimals(kind == Kind::sold ? record["payout"] : record["currentBidPrice"]));
    platform::SetText(txtTime,
        Common::ConvertSecToAgoString(DataManager::Instance()->GetLeftSec(record["completeTime"].AsString())));
    platform::SetActive(objItem, itemRow);
    platform::SetActive(objEos, !itemRow);
    // An EOS row leaves the name and the cell as they were: the item shows only in the line.
    if (!itemRow)
        return;
    platform::SetText(txtItemName, ItemName(item));
    wgAuctionHouseNode::PaintGradeColor(txtItemName, item);
    if (auto* cell = mItem.Get())
        cell->SetItem(item, false);
}

void wgShopReceiveNode::OnClickTake()
{
    GameSoundManager::PlayButtonSound();
    if (mAuctionItem) {
        // An empty id sends no claim and is only logged, so the row stays. A row without a record
        // does nothing beyond the sound.
        if (const std::string id = AuctionRecord::SaleId(mAuctionItem); !id.empty())
            APIService::ClaimAuctionItem(id);
        else
            platform::Log::Warning("[wgShopReceiveNode] a finished sale without an id cannot be claimed");
    } else if (mBidItem) {
        if (const std::string id = AuctionRecord::BidId(mBidItem); !id.empty())
            APIService::ClaimBidItem(id);
        else
            platform::Log::Warning("[wgShopReceiveNode] a finished bid without an id cannot be claimed");
    }
}

} // namespace velmora
