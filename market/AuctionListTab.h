#pragma once

#include "foundation/Subscriptions.h"
#include "market/BidRoad.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {
class GameObject;
class ObjectPool;
}

namespace velmora {

class wgAuctionHouseNode;

// What the two buying tabs of the shop page share: a scroll list of auction rows with one
// selected row marked by a marker that is parked, hidden, under the viewport while nothing
// is selected; the bid road; and the reading of an "/auction/bid" answer.
//
// A rebuild takes every row off the list and puts one per record on it. The rows taken off
// are parked in the tab's pool and handed out again, so a search of 200 auctions does not
// make and free 200 rows of objects each time.
class AuctionListTab : public platform::Component {
public:
    AuctionListTab();
    ~AuctionListTab() override;

    // The rows' tap callback.
    virtual void OnClickAuctionHouseNode(wgAuctionHouseNode* auctionHouseNode) = 0;
    // "/auction/reserveBid": an answer to this tab's reservation is paid (BidRoad).
    void OnReserveBid(const std::string& cmd, const platform::Json& json);

    platform::Ref<platform::GameObject> objContent;
    platform::Ref<platform::GameObject> objViewport;
    platform::Ref<platform::GameObject> objCheckBox;
    platform::Ref<wgAuctionHouseNode> selectAuctionHouseNode;

protected:
    void BindList(platform::Binder& b);
    void OnDestroy() override;

    // Subscribes the reservation answer and the bid answer (the tab's own OnBid).
    template<class Tab>
    void ListenToBidRoad(Tab* tab, void (Tab::*onBid)(const std::string&, const platform::Json&))
    {
        mSubscriptions.Listen("/auction/reserveBid", tab, &AuctionListTab::OnReserveBid);
        mSubscriptions.Listen("/auction/bid", tab, onBid);
    }
    // Drops every subscription and the unanswered reservation.
    void LeaveTab();

    // The marker hidden under the viewport, and no row selected.
    void ParkMarker();
    // The row selected, the marker its child, shown, at the row's centre.
    void MarkRow(wgAuctionHouseNode* node);
    // A row of the record at the end of the list, with this tab's tap callback.
    wgAuctionHouseNode* AddAuctionRow(const platform::Json& record);
    // Takes every row off the list into the pool (the marker goes back to the viewport first).
    void ParkRows();
    // Reserves a bid on the selected row's auction; "shop_selectItem" with none.
    void ReserveSelected(bool buyOut);
    // The selected row's record, null for none.
    platform::Json SelectedRecord() const;

    // The auction that an "/auction/bid" answer reports as gone from the market ("status"
    // other than `register`); nothing while it is open. A refused bid is told to the player.
    static std::optional<std::string> LeftMarket(const platform::Json& json);
    // The records of a list answer's member, or nothing (logged) when it is not a list.
    static std::optional<platform::Json> ListOf(const platform::Json& json, std::string_view member, std::string_view path);

    Subscriptions mSubscriptions;
    BidRoad mBidRoad;

private:
    // The prototype row, made from the template under the pool's hidden holder on first use;
    // null when the template cannot be made.
    platform::GameObject* RowPrototype();

    std::unique_ptr<platform::ObjectPool> mRowPool;
    platform::Ref<platform::GameObject> mRowHolder;
    platform::Ref<platform::GameObject> mRowPrototype;
};

} // namespace velmora
