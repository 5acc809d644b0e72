/*
 * Runs the auction search tab. The three filters feed Search, whose answer replaces mAuctionItems,
 * and RefreshList builds the rows from that array. A tap on a row marks it and shows its costs,
 * and the bid, buy-out and detail buttons then act on the marked row. When a bid answer tells that
 * an auction has left the market, it is taken out of the array and the rows are rebuilt without a
 * new search.
 */
#include "market/wgShopAuctionHouse.h"

#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "market/AuctionRecord.h"
#include "market/MarketInfo.h"
#include "market/wgAuctionHouseNode.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Dropdown.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"
#include "wallet/EosAmount.h"

namespace velmora {

using platform::Json;

VELMORA_REGISTER_COMPONENT(wgShopAuctionHouse)

namespace {

// A filter missing from the template counts as 0, the same value OnChangeFilter uses to lift the
// class filter.
int ValueOf(const platform::Ref<platform::Dropdown>& filter)
{
    const auto* dropdown = filter.Get();
    return dropdown ? dropdown->value() : 0;
}

// The cost labels use EosAmount::Format, while the rows show the short form of
// wgAuctionHouseNode::PriceText.
std::string FourDecimals(int64_t units) { return EosAmount::Format(units) + " EOS"; }

} // namespace

void wgShopAuctionHouse::Bind(platform::Binder& b)
{
    BindList(b);
    b.Ref("txtBidCost", txtBidCost);
    b.Ref("txtBuyOutCost", txtBuyOutCost);
    b.Ref("mFilterJob", mFilterJob);
    b.Ref("mFilterGrade", mFilterGrade);
    b.Ref("mFilterIem", mFilterIem);
    b.Ref("btnSearch", btnSearch);
    b.Ref("btnBid", btnBid);
    b.Ref("btnBuyOut", btnBuyOut);
    b.Ref("btnCancel", btnCancel);
    b.Ref("btnDetail", btnDetail);
}

void wgShopAuctionHouse::Awake()
{
    for (const auto* filter : { &mFilterJob, &mFilterGrade, &mFilterIem }) {
        platform::Dropdown* dropdown = filter->Get();
        if (!dropdown)
            continue;
        std::vector<std::string> options;
        // The options start as localization keys and are replaced by their texts in the same
        // order, which matters because the search sends the chosen value and not the text. This
        // may run only once: a second pass would look the translated texts up as keys.
        for (const std::string& term : dropdown->options())
            options.push_back(platform::Localization::Get(term));
        // The choice is read before the options are replaced and put back without notifying, and
        // the handler is attached last, so the setup itself starts no search.
        const int value = dropdown->value();
        dropdown->SetOptions(std::move(options));
        dropdown->SetValue(value, false);
        // The filters are children of the tab, so the callback never outlives it.
        dropdown->onValueChanged = [this](int) { OnChangeFilter(); };
    }
    platform::OnClick(btnSearch, this, &wgShopAuctionHouse::OnClickSearch);
    platform::OnClick(btnBid, this, &wgShopAuctionHouse::OnClickBid);
    platform::OnClick(btnBuyOut, this, &wgShopAuctionHouse::OnClickBuyOut);
    platform::OnClick(btnCancel, this, &wgShopAuctionHouse::OnClickCancel);
    platform::OnClick(btnDetail, this, &wgShopAuctionHouse::OnClickDetail);
}

void wgShopAuctionHouse::OnActivate()
{
    // The listeners come before the search at the end, so its answer finds them in place.
    mSubscriptions.Listen("/auction/search", this, &wgShopAuctionHouse::OnAuctionSearch);
    ListenToBidRoad(this, &wgShopAuctionHouse::OnBid);
    platform::SetText(txtBidCost, "-");
    platform::SetText(txtBuyOutCost, "-");
    OnClickSearch();
}

void wgShopAuctionHouse::OnDeactivate() { LeaveTab(); }

void wgShopAuctionHouse::Search()
{
    APIService::AuctionSearch(ValueOf(mFilterJob), ValueOf(mFilterGrade), ValueOf(mFilterIem), 1, kPageSize);
}

void wgShopAuctionHouse::OnClickSearch()
{
    GameSoundManager::PlayButtonSound();
    Search();
}

// Calls Search directly instead of OnClickSearch, so changing a filter makes no button sound. With
// class 3 chosen, picking item 6 searches with class 0.
void wgShopAuctionHouse::OnChangeFilter()
{
    // Items 6 and 7 are for every class, so a class chosen before would find nothing. The
    // reset does not notify, so the change searches once.
    if (const int item = ValueOf(mFilterIem); item == 6 || item == 7)
        if (auto* job = mFilterJob.Get())
            job->SetValue(0, false);
    Search();
}

void wgShopAuctionHouse::OnAuctionSearch(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    // A refused answer or one without a list leaves the present rows standing.
    const auto list = ListOf(json, "auctions", "/auction/search");
    if (!list)
        return;
    mAuctionItems = *list;
    RefreshList();
}

void wgShopAuctionHouse::RefreshList()
{
    // The rows of the last drawing are put away first, or the new ones would be added to them.
    // When AddAuctionRow returns false the drawing stops, and the rows added so far stay.
    ParkRows();
    for (const Json& record : mAuctionItems.Items())
        if (!AddAuctionRow(record))
            return;
}

void wgShopAuctionHouse::ShowCosts(const Json& record)
{
    // This is the price of the next bid, not the current bid that the row itself shows.
    platform::SetText(txtBidCost, FourDecimals(AuctionRecord::NextBidPrice(record)));
    const int64_t buyOut = AuctionRecord::ReadUnits(record["buyOutPrice"]);
    platform::SetText(txtBuyOutCost, buyOut != 0 ? FourDecimals(buyOut) : platform::Localization::Get("none"));
}

void wgShopAuctionHouse::OnClickAuctionHouseNode(wgAuctionHouseNode* auctionHouseNode)
{
    GameSoundManager::PlayButtonSound();
    if (!auctionHouseNode)
        return;
    // A second tap on the marked row takes the choice back: both costs return to "-" and the
    // marker is put away.
    if (selectAuctionHouseNode.Get() == auctionHouseNode) {
        platform::SetText(txtBidCost, "-");
        platform::SetText(txtBuyOutCost, "-");
        ParkMarker();
        return;
    }
    // The costs come from the row's own record, which the row may have replaced after a bid since
    // the search was answered.
    ShowCosts(auctionHouseNode->mAuctionItem);
    MarkRow(auctionHouseNode);
}

void wgShopAuctionHouse::OnClickBid()
{
    GameSoundManager::PlayButtonSound();
    if (DataManager::Instance()->IsGuest()) {
        ShowMarketInfo("no_guest_user");
        return;
    }
    ReserveSelected(false);
}

void wgShopAuctionHouse::OnClickBuyOut()
{
    GameSoundManager::PlayButtonSound();
    const Json record = SelectedRecord();
    // A marked auction with a buy-out of 0 has no fixed price to pay, so the press ends after the
    // sound. With no row marked this test does not apply, and ReserveSelected is called just as
    // OnClickBid does.
    if (record && AuctionRecord::ReadUnits(record["buyOutPrice"]) == 0)
        return;
    ReserveSelected(true);
}

void wgShopAuctionHouse::OnClickCancel()
{
    GameSoundManager::PlayButtonSound();
    ParkMarker();
}

void wgShopAuctionHouse::OnClickDetail()
{
    GameSoundManager::PlayButtonSound();
    const Json record = SelectedRecord();
    // Without a marked row the press only makes the sound.
    if (record)
        PopupManager::Instance()->AddModalItemInfo(&transform(), record["item"], true, Common::ENCHANT_RESULT::none, false);
}

void wgShopAuctionHouse::OnBid(const std::string&, const Json& json)
{
    // Only auctions that left the market are handled here. One that merely got a higher bid is
    // redrawn by its own row, which listens to "/auction/bid" itself.
    if (const auto gone = LeftMarket(json)) {
        AuctionRecord::RemoveFirst(mAuctionItems, *gone);
        RefreshList();
    }
}

} // namespace velmora
