#pragma once

#include "market/AuctionListTab.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class Dropdown;
class Text;
}

namespace velmora {

// The auction house, tab 1 of the shop page: searches the market with three filters (class,
// grade, item; the server reads their indexes), lists at most one page of 200 auctions, and
// bids on or buys out the selected one through the bid road. Selecting a row shows its next
// bid and its buy-out price in the four-decimal form.
class wgShopAuctionHouse : public AuctionListTab {
public:
    // Auctions a search asks for: one page of this many.
    static constexpr int kPageSize = 200;

    // Called by the shop page when tab 1 is opened: subscribes, clears the cost texts and
    // searches.
    void OnActivate();
    // Called when the tab is left.
    void OnDeactivate();
    // The search button: the button sound and a search.
    void OnClickSearch();
    // A filter changed: the item filters 6 and 7 reset the class filter first; then a search.
    void OnChangeFilter();
    void OnClickAuctionHouseNode(wgAuctionHouseNode* auctionHouseNode) override;
    // Reserves a bid on the selection; a guest is told "no_guest_user".
    void OnClickBid();
    // Reserves a buy-out of the selection, unless it has no buy-out price.
    void OnClickBuyOut();
    // Clears the selection; the cost texts keep their values.
    void OnClickCancel();
    // The selected item's information.
    void OnClickDetail();

    // "/auction/search": a list answer replaces the rows.
    void OnAuctionSearch(const std::string& cmd, const platform::Json& json);
    // "/auction/bid": an auction that left the market leaves the list.
    void OnBid(const std::string& cmd, const platform::Json& json);
    // Rebuilds the rows from mAuctionItems; the selection ends.
    void RefreshList();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgShopAuctionHouse"; }

    platform::Ref<platform::Text> txtBidCost;
    platform::Ref<platform::Text> txtBuyOutCost;
    platform::Ref<platform::Dropdown> mFilterJob;
    platform::Ref<platform::Dropdown> mFilterGrade;
    platform::Ref<platform::Dropdown> mFilterIem;
    platform::Json mAuctionItems = platform::Json::Array();

    platform::Ref<platform::Button> btnSearch;
    platform::Ref<platform::Button> btnBid;
    platform::Ref<platform::Button> btnBuyOut;
    platform::Ref<platform::Button> btnCancel;
    platform::Ref<platform::Button> btnDetail;

protected:
    // Localises the filters' options and wires the controls.
    void Awake() override;

private:
    void Search();
    void ShowCosts(const platform::Json& record);
};

} // namespace velmora
