#pragma once

#include "heroes/ItemDialog.h"
#include "platform/Json.h"

#include <string_view>

namespace velmora::platform {
class GameObject;
}

namespace velmora {

class wgEquipmentInInventory;

// The enchant preview: the chosen item twice, at its enchant level on the left and one level
// higher on the right (cell, main value with its type and grade back, level against the cap,
// part), under one class badge. Opened by PopupManager::AddModalEnchantItemInfo from the
// template "ModalEnchantItem"; it sends nothing.
class ModalEnchantItem : public ItemDialog {
public:
    // Draws both sides; the level never changes with an enchant, only the factor does: the
    // level part times the enchant effect of the item's level (left) and of the next (right).
    void SetItem(platform::Json itemInfo);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalEnchantItem"; }

    platform::Ref<platform::Image> imgJob;
    platform::Ref<platform::Text> txtJob;
    platform::Ref<wgEquipmentInInventory> mItem;
    platform::Ref<platform::Text> txtAbility;
    platform::Ref<platform::Text> txtAbilityType;
    platform::Ref<platform::Image> imgAbilityTypeBack;
    platform::Ref<platform::Text> txtItemLv;
    platform::Ref<platform::Text> txtParts;
    platform::Ref<wgEquipmentInInventory> mItem2;
    platform::Ref<platform::Text> txtAbility2;
    platform::Ref<platform::Text> txtAbilityType2;
    platform::Ref<platform::Image> imgAbilityTypeBack2;
    platform::Ref<platform::Text> txtItemLv2;
    platform::Ref<platform::Text> txtParts2;
    platform::Json mItemInfo;

    // The close button.
    platform::Ref<platform::GameObject> objBtnClose;

protected:
    // Wires the close button.
    void Awake() override;
};

} // namespace velmora
