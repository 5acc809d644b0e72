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
    platform::SetActive(goNeedRepair, false);
    if (!mItemInfo) {
        for (const auto* part : { &goEquipment, &objLv, &objEnchant })
            platform::SetActive(*part, false);
        return;
    }
    const Json grade = mItemInfo["grade"];
    ApplyShine(mItemInfo);
    DrawFace(mItemInfo["code"].AsLong(), grade ? grade.AsInt() : static_cast<int>(Common::ITEM_GRADE::normal));
    platform::SetText(txtLv, std::to_string(mItemInfo["level"].AsLong()));
    platform::SetActive(objLv, true);
    const int64_t enchant = mItemInfo["enchant"].AsLong();
    platform::SetActive(objEnchant, false);
    if (enchant > 0)
        ShowEnchant(enchant);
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
    if (const ActionCallback callback = mClickCB)
        callback(static_cast<Common::GEAR_SLOT>(mSlot), Json(mItemInfo));
}

} // namespace velmora
