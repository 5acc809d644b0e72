#include "online/wgHistory.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/wgEquipmentInInventory.h"
#include "online/EosAmount.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Text.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgHistory)

void wgHistory::Bind(platform::Binder& b)
{
    b.Ref("equipmentInventory", equipmentInventory);
    b.Ref("txtSeller", txtSeller);
    b.Ref("txtEOS", txtEOS);
    b.Ref("txtTime", txtTime);
}

std::string wgHistory::PriceText(const platform::Json& currentBidPrice)
{
    // Units on the wire are whole numbers; integer arithmetic keeps every digit.
    return EosAmount::Format(currentBidPrice.GetInteger().value_or(0));
}

void wgHistory::SetItem(platform::Json item)
{
    mItem = std::move(item);
    if (auto* cell = equipmentInventory.Get())
        cell->SetItem(mItem["item"], false);
    if (auto* text = txtSeller.Get())
        text->SetText(mItem["userName"].AsString());
    if (auto* text = txtEOS.Get())
        text->SetText(PriceText(mItem["currentBidPrice"]));
    if (auto* text = txtTime.Get())
        text->SetText(Common::ConvertSecToAgoString(DataManager::Instance()->GetLeftSec(mItem["completeTime"].AsString())));
}

} // namespace velmora
