#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
}

namespace velmora {

class wgEquipmentInInventory;

// One finished auction to collect in the receive tab, from the template "wgShopReceiveNode":
// an unsold item of the player's (it comes back), a sold one (the payout is due), a won bid
// (the item is due) or a lost one (the bid is refunded), with a take button.
class wgShopReceiveNode : public platform::Component {
public:
    // What a row shows.
    enum class Kind { unsold, won, sold, lost };
    // The kind of a finished sale or a finished bid.
    static Kind KindOfSale(const platform::Json& sale);
    static Kind KindOfBid(const platform::Json& bid);
    // The row's item name: "+" and the enchant level and a blank from 1 on, then the name.
    static std::string ItemName(const platform::Json& item);

    // Shows a finished sale (and no bid) or a finished bid (and no sale).
    void SetAuctionItem(platform::Json auctionItem);
    void SetBidItem(platform::Json bidItem);
    // Draws the row by its kind.
    void Refresh();
    // The take button: claims the sale by its "auctionId" or the bid by its "bidId".
    void OnClickTake();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgShopReceiveNode"; }

    platform::Ref<platform::GameObject> objItem;
    platform::Ref<platform::GameObject> objEos;
    platform::Ref<wgEquipmentInInventory> mItem;
    platform::Ref<platform::Text> txtItemName;
    platform::Ref<platform::Text> txtEos;
    platform::Ref<platform::Text> txtTime;
    platform::Ref<platform::Text> txtContent;
    platform::Ref<platform::Text> txtTarget;
    platform::Json mAuctionItem;
    platform::Json mBidItem;

    platform::Ref<platform::Button> btnTake;

protected:
    void Awake() override;
};

} // namespace velmora
