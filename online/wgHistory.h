#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class Text;
}

namespace velmora {

class wgEquipmentInInventory;

// One row of the account dialog's auction purchase or sales history: the item, the other
// party, the price and how long ago the auction ended.
class wgHistory : public platform::Component {
public:
    // Keeps the history entry ({"item", "userName", "currentBidPrice", "completeTime"}) and
    // draws the row.
    void SetItem(platform::Json item);
    // The price text of "currentBidPrice" (units of 0.0001 EOS) with four decimals: 15000
    // gives "1.5000". A price that is not a whole number reads as 0.
    static std::string PriceText(const platform::Json& currentBidPrice);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgHistory"; }

    platform::Ref<wgEquipmentInInventory> equipmentInventory;
    platform::Ref<platform::Text> txtSeller;
    platform::Ref<platform::Text> txtEOS;
    platform::Ref<platform::Text> txtTime;
    platform::Json mItem;
};

} // namespace velmora
