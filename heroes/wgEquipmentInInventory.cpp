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
    // Which marks show is decided first and each is set once: a mark hidden and shown again
    // in one redraw would put its whole subtree through a deactivation and an activation.
    bool face = false;
    bool level = false;
    bool amount = false;
    bool enchant = false;
    bool equipped = false;
    bool forbidden = false;
    if (mItemInfo) {
        const Json& item = mItemInfo;
        const int64_t code = item["code"].AsLong();
        const Json grade = item["grade"];
        ApplyShine(item);
        if (const Json lv = item["level"])
            level = true;
        if (ItemRecord::ShowsAmount(code)) {
            if (const Json count = item["amount"]) {
                ShowNumber(Part::amount, txtAmount, count.AsLong(), [](int64_t n) { return Common::ConvertCommaNumber(n); });
                amount = true;
            }
            level = false;
        }
        if (level)
            ShowNumber(Part::level, txtLv, item["level"].AsLong(), [](int64_t n) { return std::to_string(n); });
        DrawFace(code, grade ? grade.AsInt() : static_cast<int>(Common::ITEM_GRADE::normal));
        face = true;
        if (const Json state = item["equipState"])
            equipped = state.AsInt() == static_cast<int>(Common::EQUIP_STATE::equipped);
        if (const Json group = item["group"])
            forbidden = ItemRecord::IsForbidden(group.AsInt(), ItemRecord::HeroClassDigit(DataManager::Instance()->UserInfo["hero"]));
        if (const Json enchantLevel = item["enchant"]) {
            const int64_t value = enchantLevel.AsLong();
            if (value > 0 || mEnchantUp) {
                ShowNumber(Part::enchant, txtEnchant, mEnchantUp ? value + 1 : value, [](int64_t n) { return "+" + std::to_string(n); });
                enchant = true;
            }
        }
    }
    ShowPart(Part::slot, goSlot, !face);
    ShowPart(Part::face, goEquipment, face);
    ShowPart(Part::level, objLv, level);
    ShowPart(Part::amount, objAmount, amount);
    ShowPart(Part::enchant, objEnchant, enchant);
    ShowPart(Part::equipped, goEquipped, equipped);
    ShowPart(Part::repair, goNeedRepair, false);
    ShowPart(Part::forbid, goForbid, forbidden);
    ShowPart(Part::check, goCheck, false);
}

void wgEquipmentInInventory::SetCheck(bool bCheck)
{
    ShowPart(Part::check, goCheck, bCheck);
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
