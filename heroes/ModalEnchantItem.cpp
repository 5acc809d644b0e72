#include "heroes/ModalEnchantItem.h"

#include "foundation/Common.h"
#include "foundation/ItemRecord.h"
#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "heroes/ItemMainValue.h"
#include "heroes/wgEquipmentInInventory.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <string>
#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalEnchantItem)

namespace {

// One side of the preview.
struct Side {
    const platform::Ref<wgEquipmentInInventory>& cell;
    const platform::Ref<platform::Text>& ability;
    const platform::Ref<platform::Text>& abilityType;
    const platform::Ref<platform::Image>& typeBack;
    const platform::Ref<platform::Text>& level;
    const platform::Ref<platform::Text>& parts;
};

void DrawSide(const Side& side, const Json& item, bool enchantUp, float factor)
{
    if (wgEquipmentInInventory* cell = side.cell.Get())
        cell->SetItem(item, enchantUp);
    if (const auto shown = ItemMainValue::Of(item, factor)) {
        platform::SetText(side.ability, shown->value);
        platform::SetText(side.abilityType, shown->type);
    }
    const int grade = item["grade"].AsInt();
    const auto itemGrade = static_cast<Common::ITEM_GRADE>(grade);
    if (platform::Text* value = side.ability.Get())
        value->SetColor(Common::GetGradeColor(itemGrade));
    if (platform::Image* back = side.typeBack.Get())
        back->SetSprite(ResourcesManager::GetItemInfoSprite(itemGrade));
    platform::SetText(side.level, "Lv." + std::to_string(item["level"].AsLong()) + "/" + std::to_string(grade * 10));
    if (const std::string_view parts = ItemRecord::PartsTerm(item["group"].AsInt()); !parts.empty())
        platform::SetText(side.parts, platform::Localization::Get(parts));
}

} // namespace

void ModalEnchantItem::Bind(platform::Binder& b)
{
    b.Ref("imgJob", imgJob);
    b.Ref("txtJob", txtJob);
    b.Ref("mItem", mItem);
    b.Ref("txtAbility", txtAbility);
    b.Ref("txtAbilityType", txtAbilityType);
    b.Ref("imgAbilityTypeBack", imgAbilityTypeBack);
    b.Ref("txtItemLv", txtItemLv);
    b.Ref("txtParts", txtParts);
    b.Ref("mItem2", mItem2);
    b.Ref("txtAbility2", txtAbility2);
    b.Ref("txtAbilityType2", txtAbilityType2);
    b.Ref("imgAbilityTypeBack2", imgAbilityTypeBack2);
    b.Ref("txtItemLv2", txtItemLv2);
    b.Ref("txtParts2", txtParts2);
    b.Ref("objBtnClose", objBtnClose);
}

void ModalEnchantItem::Awake()
{
    platform::OnClick(objBtnClose, this, &ModalEnchantItem::OnClickClose);
}

void ModalEnchantItem::SetItem(Json itemInfo)
{
    mItemInfo = std::move(itemInfo);
    ShowClassBadge(imgJob, txtJob, mItemInfo["group"].AsInt());
    const int64_t level = mItemInfo["level"].AsLong();
    const int64_t enchant = mItemInfo["enchant"].AsLong();
    DrawSide({ mItem, txtAbility, txtAbilityType, imgAbilityTypeBack, txtItemLv, txtParts }, mItemInfo, false,
        ItemMainValue::Factor(level, enchant));
    DrawSide({ mItem2, txtAbility2, txtAbilityType2, imgAbilityTypeBack2, txtItemLv2, txtParts2 }, mItemInfo, true,
        ItemMainValue::Factor(level, enchant + 1));
}

GameObject* PopupManager::AddModalEnchantItemInfo(Transform* parent, Json itemInfo)
{
    return OpenDialog<ModalEnchantItem>(parent, "ModalEnchantItem",
        [&](ModalEnchantItem& modal) { modal.SetItem(std::move(itemInfo)); });
}

} // namespace velmora
