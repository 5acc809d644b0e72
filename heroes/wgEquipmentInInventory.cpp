#include "heroes/wgEquipmentInInventory.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/ItemRecord.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgEquipmentInInventory)

using platform::Json;

void wgEquipmentInInventory::Bind(platform::Binder& b)
{
    b.Ref("goSlot", goSlot);
    BindFace(b);
    b.Ref("goEquipped", goEquipped);
    b.Ref("goForbid", goForbid);
    b.Ref("goCheck", goCheck);
    b.Ref("objAmount", objAmount);
    b.Ref("txtAmount", txtAmount);
}

void wgEquipmentInInventory::Awake()
{
    // The button is the cell's own, so it never outlives the cell.
    if (auto* button = gameObject().GetComponent<platform::Button>())
        button->onClick = [this] { OnClick(); };
}

void wgEquipmentInInventory::SetItem(Json itemInfo, bool bEnchantUp)
{
    mItemInfo = std::move(itemInfo);
    mEnchantUp = bEnchantUp;
    Refresh();
}

void wgEquipmentInInventory::Refresh()
{
    for (const auto* mark : { &goEquipment, &objLv, &objAmount, &objEnchant, &goEquipped, &goNeedRepair, &goForbid, &goCheck })
        platform::SetActive(*mark, false);
    platform::SetActive(goSlot, true);
    if (!mItemInfo)
        return;

    const Json& item = mItemInfo;
    const int64_t code = item["code"].AsLong();
    const Json grade = item["grade"];
    ApplyShine(item);

    if (const Json level = item["level"]) {
        platform::SetText(txtLv, std::to_string(level.AsLong()));
        platform::SetActive(objLv, true);
    }
    if (ItemRecord::ShowsAmount(code)) {
        if (const Json amount = item["amount"]) {
            platform::SetText(txtAmount, Common::ConvertCommaNumber(amount.AsLong()));
            platform::SetActive(objAmount, true);
        }
        platform::SetActive(objLv, false);
    }

    DrawFace(code, grade ? grade.AsInt() : static_cast<int>(Common::ITEM_GRADE::normal));
    platform::SetActive(goSlot, false);

    if (const Json equipState = item["equipState"])
        platform::SetActive(goEquipped, equipState.AsInt() == static_cast<int>(Common::EQUIP_STATE::equipped));
    if (const Json group = item["group"]) {
        const int heroClass = ItemRecord::HeroClassDigit(DataManager::Instance()->UserInfo["hero"]);
        platform::SetActive(goForbid, ItemRecord::IsForbidden(group.AsInt(), heroClass));
    }
    if (const Json enchant = item["enchant"]) {
        const int64_t level = enchant.AsLong();
        if (level > 0 || mEnchantUp)
            ShowEnchant(mEnchantUp ? level + 1 : level);
    }
}

void wgEquipmentInInventory::SetCheck(bool bCheck)
{
    platform::SetActive(goCheck, bCheck);
}

void wgEquipmentInInventory::SetClickCallback(ActionCallback clickCB)
{
    mClickCB = std::move(clickCB);
}

void wgEquipmentInInventory::OnClick()
{
    GameSoundManager::PlayButtonSound();
    // Copies: the callback may give this cell another record or callback while it runs.
    if (const ActionCallback callback = mClickCB)
        callback(Json(mItemInfo));
}

} // namespace velmora
