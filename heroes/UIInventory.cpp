/*
 * Plugs the inventory page's own widgets into ItemPage: the base is given the doll, a grid and an
 * upgrade widget by tab number, and the items from the stored inventory. What this class adds
 * itself is the red dot on the enchanting tab. Activation subscribes to its answer and asks for
 * it, a tab switch asks again, and the handler turns the dot on or off.
 */
#include "heroes/UIInventory.h"

#include "foundation/DataManager.h"
#include "foundation/net/APIService.h"
#include "heroes/wgEquipCombine.h"
#include "heroes/wgEquipEnchant.h"
#include "heroes/wgEquipmentLevelup.h"
#include "heroes/wgHeroEquipInventory.h"
#include "heroes/wgHeroEquips.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(UIInventory)

using platform::Json;

void UIInventory::Bind(platform::Binder& b)
{
    b.Ref("equipmentInfo.heroEquips", equipmentInfo.heroEquips);
    b.Ref("equipmentInfo.heroEquipInventory", equipmentInfo.heroEquipInventory);
    b.Ref("equipmentLevelup.equipmentLevelup", equipmentLevelup.equipmentLevelup);
    b.Ref("equipmentLevelup.heroEquipInventory", equipmentLevelup.heroEquipInventory);
    b.Ref("equipmentEnchant.equipEnchant", equipmentEnchant.equipEnchant);
    b.Ref("equipmentEnchant.heroEquipInventory", equipmentEnchant.heroEquipInventory);
    b.Ref("equipmentEnchant.objReddot", equipmentEnchant.objReddot);
    b.Ref("equipmentCombine.equipCombine", equipmentCombine.equipCombine);
    b.Ref("equipmentCombine.heroEquipInventory", equipmentCombine.heroEquipInventory);
    BindTabs(b);
}

wgHeroEquips* UIInventory::Doll() const { return equipmentInfo.heroEquips.Get(); }

// Tabs 0 to 3 each have a grid of their own; a number outside that range gives null.
wgHeroEquipInventory* UIInventory::Grid(int tab) const
{
    switch (tab) {
    case 0: return equipmentInfo.heroEquipInventory.Get();
    case 1: return equipmentLevelup.heroEquipInventory.Get();
    case 2: return equipmentEnchant.heroEquipInventory.Get();
    case 3: return equipmentCombine.heroEquipInventory.Get();
    default: return nullptr;
    }
}

// Tab 0 works on the paper doll and has no upgrade widget, so it gives null just as an unknown
// number does.
UpgradeTab* UIInventory::TabWidget(int tab) const
{
    switch (tab) {
    case 1: return equipmentLevelup.equipmentLevelup.Get();
    case 2: return equipmentEnchant.equipEnchant.Get();
    case 3: return equipmentCombine.equipCombine.Get();
    default: return nullptr;
    }
}

Json UIInventory::StoreInventory() const { return DataManager::Instance()->InventoryInfo; }

void UIInventory::OnActivate()
{
    if (!ActivatePage())
        return;
    // Listening starts before the request, so the answer cannot arrive without a listener; when
    // ActivatePage returns false, neither happens.
    mSubscriptions.Listen("/user/getReddot", this, &UIInventory::OnRedDot);
    APIService::GetReddot();
}

void UIInventory::AfterTabSwitch()
{
    RefreshEquip();
    APIService::GetReddot();
}

void UIInventory::OnRedDot(const std::string&, const Json& json)
{
    // An empty "reddot" object hides the dot, because only the presence of the key counts.
    const Json reddot = json["reddot"];
    if (reddot.IsObject())
        platform::SetActive(equipmentEnchant.objReddot, reddot.Has("item_enchant"));
}

} // namespace velmora
