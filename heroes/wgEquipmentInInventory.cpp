/*
 * Draws an inventory cell from a stored item record: SetItem keeps the record, and Refresh can
 * then redraw icon and count from it alone.
 */
#include "heroes/wgEquipmentInInventory.h"

#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgEquipmentInInventory)

void wgEquipmentInInventory::Bind(platform::Binder& b)
{
    b.Ref("imgIcon", imgIcon);
    b.Ref("txtCount", txtCount);
}

void wgEquipmentInInventory::SetItem(platform::Json itemInfo, bool bEnchantUp)
{
    mItemInfo = std::move(itemInfo);
    mEnchantUp = bEnchantUp ? 1 : 0;
    Refresh();
}

std::string wgEquipmentInInventory::CountLabel(const platform::Json& itemInfo)
{
    // An amount of 12 gives "12", while 1 or 0 gives an empty label.
    const int64_t amount = itemInfo["amount"].AsLong();
    return amount > 1 ? std::to_string(amount) : std::string();
}

void wgEquipmentInInventory::Refresh()
{
    if (platform::Image* icon = imgIcon.Get()) {
        const platform::Sprite* sprite = ResourcesManager::GetEquipmentSprite(mItemInfo["code"].AsInt());
        icon->SetSprite(sprite);
        // The image goes on and off with the sprite, so a code without one hides the icon of the
        // previous record.
        icon->SetEnabled(sprite != nullptr);
    }
    platform::SetText(txtCount, CountLabel(mItemInfo));
}

} // namespace velmora
