#pragma once

#include "market/AuctionListTab.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
}

namespace velmora {

// The my-bids tab, tab 2 of the shop page: the auctions on which the player holds the
// highest bid, a heading, and those on which the player was outbid, each list with its
// notice when empty. The selected auction is bid on again or bought out through the bid
// road; the bid and buy-out buttons show only while a row is selected.
class wgShopBidding : public AuctionListTab {
public:
    // Called by the shop page when tab 2 is opened: subscribes and asks for the bids.
    void OnActivate();
    // Called when the tab is left.
    void OnDeactivate();
    void OnClickAuctionHouseNode(wgAuctionHouseNode* auctionHouseNode) override;
    // Reserve a bid, or a buy-out, on the selection (the server decides on a buy-out of 0).
    void OnClickBid();
    void OnClickBuyOut();

    // "/auction/getBids": list answers replace both lists.
    void OnGetBids(const std::string& cmd, const platform::Json& json);
    // "/auction/bid": an auction that left the market leaves both lists.
    void OnBid(const std::string& cmd, const platform::Json& json);
    // Rebuilds the list: the no-bids notice, the rows of mBids, the heading, the no-outbid
    // notice, the rows of mBidOuts. The selection ends; the button panel stays as it is.
    void Refresh();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgShopBidding"; }

    platform::Ref<platform::GameObject> objPanelBottomBtn;
    platform::Ref<platform::GameObject> objTab;
    platform::Ref<platform::GameObject> objInfoNoBidding;
    platform::Ref<platform::GameObject> objInfoNoBidFail;
    platform::Json mBids = platform::Json::Array();
    platform::Json mBidOuts = platform::Json::Array();

    platform::Ref<platform::Button> btnBid;
    platform::Ref<platform::Button> btnBuyOut;

protected:
    void Awake() override;

private:
    // Moves the object to the end of the list content (or under the viewport).
    static void MoveUnder(const platform::Ref<platform::GameObject>& object, const platform::Ref<platform::GameObject>& parent);
};

} // namespace velmora
