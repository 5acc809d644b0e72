#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
}

namespace velmora {

// The receive tab, tab 4 of the shop page: the outcomes of the player's finished sales and
// bids, one row each, the sales first. A row's take button claims one; take-all claims every
// one at once under the loading overlay, which stays up until as many claim answers as
// claims have come (a refused claim counts too).
class wgShopReceive : public platform::Component {
public:
    // Called by the shop page when tab 4 is opened: subscribes and asks for the outcomes.
    void OnActivate();
    // Called when the tab is left.
    void OnDeactivate();
    // Claims every listed outcome under the forced loading overlay; nothing when none.
    void OnClickTakeAll();

    // "/auction/getFinished": list answers replace both lists.
    void OnGetFinished(const std::string& cmd, const platform::Json& json);
    // "/auction/claim": a claimed outcome leaves its list; every answer counts one claim of
    // a take-all down, the last closing the overlay.
    void OnAuctionClaim(const std::string& cmd, const platform::Json& json);
    // Rebuilds the rows: the finished sales, then the finished bids.
    void RefreshAuctionItems();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgShopReceive"; }

    platform::Ref<platform::GameObject> objContent;
    platform::Ref<platform::GameObject> objNoItem;
    platform::Json mAuctionItems = platform::Json::Array();
    platform::Json mBidItems = platform::Json::Array();
    int mNumClaim = 0;

    platform::Ref<platform::Button> btnTakeAll;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Subscriptions mSubscriptions;
};

} // namespace velmora
