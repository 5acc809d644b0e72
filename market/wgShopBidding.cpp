/*
 * Keeps two auction lists from one server answer and draws both in a single list content, split by
 * a heading. Opening the tab subscribes and asks for the lists; the answer fills mBids and
 * mBidOuts, and Refresh turns them into rows. A row click sets or lifts the selection that the two
 * buttons act on. A bid answer that reports a departed auction takes it out of the stored lists
 * and draws again, so the rows follow the lists.
 */
#include "market/wgShopBidding.h"

#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/net/APIService.h"
#include "market/AuctionRecord.h"
#include "market/wgAuctionHouseNode.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UiGlue.h"

namespace velmora {

using platform::Json;

VELMORA_REGISTER_COMPONENT(wgShopBidding)

void wgShopBidding::Bind(platform::Binder& b)
{
    BindList(b);
    b.Ref("objPanelBottomBtn", objPanelBottomBtn);
    b.Ref("objTab", objTab);
    b.Ref("objInfoNoBidding", objInfoNoBidding);
    b.Ref("objInfoNoBidFail", objInfoNoBidFail);
    b.Ref("btnBid", btnBid);
    b.Ref("btnBuyOut", btnBuyOut);
}

void wgShopBidding::Awake()
{
    platform::OnClick(btnBid, this, &wgShopBidding::OnClickBid);
    platform::OnClick(btnBuyOut, this, &wgShopBidding::OnClickBuyOut);
}

void wgShopBidding::OnActivate()
{
    // Listening comes before the request, so the answer finds its handler.
    mSubscriptions.Listen("/auction/getBids", this, &wgShopBidding::OnGetBids);
    ListenToBidRoad(this, &wgShopBidding::OnBid);
    APIService::GetBids();
}

void wgShopBidding::OnDeactivate() { LeaveTab(); }

void wgShopBidding::OnGetBids(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    // Both lists must be there before either is stored; with one missing, the old pair and its
    // rows stay, so the tab does not mix two answers.
    const auto bids = ListOf(json, "bids", "/auction/getBids");
    const auto bidOuts = ListOf(json, "bidOuts", "/auction/getBids");
    if (!bids || !bidOuts)
        return;
    mBids = *bids;
    mBidOuts = *bidOuts;
    Refresh();
}

void wgShopBidding::MoveUnder(const platform::Ref<platform::GameObject>& object, const platform::Ref<platform::GameObject>& parent)
{
    platform::GameObject* moved = object.Get();
    platform::GameObject* target = parent.Get();
    // An unbound reference on either side leaves the object where it is.
    if (!moved || !target)
        return;
    moved->transform().SetParent(&target->transform(), false);
    moved->transform().SetAsLastSibling();
}

void wgShopBidding::Refresh()
{
    // The heading sits among the rows in objContent, so it is taken out before the old rows are
    // parked and the new bid rows are added.
    MoveUnder(objTab, objViewport);
    ParkRows();
    for (const Json& record : mBids.Items())
        AddAuctionRow(record);
    platform::SetActive(objInfoNoBidding, mBids.Size() == 0);
    MoveUnder(objInfoNoBidFail, objViewport);
    // Each move puts its object last in the content, so the heading goes before the notice, and
    // both before the outbid rows. Two bids and one outbid auction give: row, row, heading, hidden
    // notice, row.
    MoveUnder(objTab, objContent);
    MoveUnder(objInfoNoBidFail, objContent);
    for (const Json& record : mBidOuts.Items())
        AddAuctionRow(record);
    platform::SetActive(objInfoNoBidFail, mBidOuts.Size() == 0);
}

void wgShopBidding::OnClickAuctionHouseNode(wgAuctionHouseNode* auctionHouseNode)
{
    GameSoundManager::PlayButtonSound();
    if (!auctionHouseNode)
        return;
    // A second click on the selected row lifts the selection and hides the buttons.
    if (selectAuctionHouseNode.Get() == auctionHouseNode) {
        ParkMarker();
        platform::SetActive(objPanelBottomBtn, false);
        return;
    }
    MarkRow(auctionHouseNode);
    platform::SetActive(objPanelBottomBtn, true);
}

void wgShopBidding::OnClickBid()
{
    GameSoundManager::PlayButtonSound();
    ReserveSelected(false);
}

void wgShopBidding::OnClickBuyOut()
{
    GameSoundManager::PlayButtonSound();
    ReserveSelected(true);
}

void wgShopBidding::OnBid(const std::string&, const Json& json)
{
    // Without an identity no auction has left the market, and the lists stay. Otherwise it is
    // tried on both lists, as nothing here tells which one holds the auction.
    const auto gone = LeftMarket(json);
    if (!gone)
        return;
    AuctionRecord::RemoveFirst(mBids, *gone);
    Refresh();
    AuctionRecord::RemoveFirst(mBidOuts, *gone);
    Refresh();
}

} // namespace velmora
