/*
 * Draws one gear slot from its item record, which SetItem stores and Refresh reads, and hands
 * clicks from the object's button to the callback kept by SetClickCallback, together with the
 * slot.
 */
#include "heroes/wgEquipmentInSlot.h"

#include "foundation/GameSoundManager.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <string>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgEquipmentInSlot)

using platform::Json;

void wgEquipmentInSlot::Bind(platform::Binder& b)
{
    BindFace(b);
    b.Value("mSlot", mSlot);
}

void wgEquipmentInSlot::Awake()
{
    if (auto* button = gameObject().GetComponent<platform::Button>())
        button->onClick = [this] { OnClick(); };
}

void wgEquipmentInSlot::SetItem(Json itemInfo)
{
    mItemInfo = std::move(itemInfo);
    Refresh();
}

void wgEquipmentInSlot::Refresh()
{
    ShowPart(Part::repair, goNeedRepair, false);
    if (!mItemInfo) {
        ShowPart(Part::face, goEquipment, false);
        ShowPart(Part::level, objLv, false);
        ShowPart(Part::enchant, objEnchant, false);
        return;
    }
    // A record without a grade is drawn as normal.
    const Json grade = mItemInfo["grade"];
    ApplyShine(mItemInfo);
    DrawFace(mItemInfo["code"].AsLong(), grade ? grade.AsInt() : static_cast<int>(Common::ITEM_GRADE::normal));
    ShowPart(Part::face, goEquipment, true);
    ShowNumber(Part::level, txtLv, mItemInfo["level"].AsLong(), [](int64_t n) { return std::to_string(n); });
    ShowPart(Part::level, objLv, true);
    const int64_t enchant = mItemInfo["enchant"].AsLong();
    // Enchant 3 reads "+3"; at 0 the text is left as it was, since its mark is hidden below.
    if (enchant > 0)
        ShowNumber(Part::enchant, txtEnchant, enchant, [](int64_t n) { return "+" + std::to_string(n); });
    ShowPart(Part::enchant, objEnchant, enchant > 0);
}

void wgEquipmentInSlot::SetClickCallback(Common::GEAR_SLOT slot, ActionCallback clickCB)
{
    mSlot = static_cast<int>(slot);
    mClickCB = std::move(clickCB);
}

void wgEquipmentInSlot::OnClick()
{
    if (mItemInfo)
        GameSoundManager::PlayButtonSound();
    // Works on a copy of the callback, since the call may replace mClickCB or refill this cell. An
    // empty slot reports too, with an empty record, so the callback must expect one.
    if (const ActionCallback callback = mClickCB)
        callback(static_cast<Common::GEAR_SLOT>(mSlot), Json(mItemInfo));
}

} // namespace velmora
