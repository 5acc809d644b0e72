/*
 * Fills one auction history row from a JSON entry. SetItem keeps the entry, then passes its item
 * to the cell and writes the name, the price and the age into the texts, with PriceText turning
 * whole wire units into a decimal string.
 */
#include "online/wgHistory.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "heroes/wgEquipmentInInventory.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"
#include "wallet/EosAmount.h"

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
    // Stored before drawing: the parameter is moved from here, so the lines below read mItem.
    mItem = std::move(item);
    // A row without a cell still gets its texts.
    if (auto* cell = equipmentInventory.Get())
        cell->SetItem(mItem["item"], false);
    platform::SetText(txtSeller, mItem["userName"].AsString());
    platform::SetText(txtEOS, PriceText(mItem["currentBidPrice"]));
    platform::SetText(txtTime, Common::ConvertSecToAgoString(DataManager::Instance()->GetLeftSec(mItem["completeTime"].AsString())));
}

} // namespace velmora
