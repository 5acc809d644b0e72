/*
 * Forwards an item record to the equipment cell inside a repair slot, shows the slot's slider, and
 * plays the button sound when the slot is tapped.
 */
#include "heroes/wgEquipRepairSlot.h"

#include "foundation/GameSoundManager.h"
#include "heroes/wgEquipmentInSlot.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgEquipRepairSlot)

void wgEquipRepairSlot::Bind(platform::Binder& b)
{
    b.Ref("mEquipmentInSlot", mEquipmentInSlot);
    b.Ref("mSlider", mSlider);
    b.Ref("imgFill", imgFill);
    b.Ref("txtRepair", txtRepair);
}

void wgEquipRepairSlot::Awake()
{
    // The button is looked up on the slot's own object, and without one the slot simply gets no
    // click handler.
    if (auto* button = gameObject().GetComponent<platform::Button>())
        button->onClick = [this] { OnClickEquipRepairSlot(); };
}

void wgEquipRepairSlot::SetItem(platform::Json json)
{
    if (wgEquipmentInSlot* cell = mEquipmentInSlot.Get())
        cell->SetItem(std::move(json));
    // The slider is shown for whatever record was passed, even when no cell is bound.
    platform::SetActive(mSlider, true);
}

void wgEquipRepairSlot::OnClickEquipRepairSlot()
{
    GameSoundManager::PlayButtonSound();
}

} // namespace velmora
