/*
 * Draws a hero card and turns taps into check reports. SetHero stores the record and the checkable
 * flag, and the tap handling relies on both: OnClick asks the list for room, then Check moves the
 * mark and calls the list back. Callbacks may be unset; without the room query a tap cannot check
 * a card, though a direct call to Check still can.
 */
#include "world/wgMercenarySlot.h"

#include "foundation/Common.h"
#include "foundation/GameSoundManager.h"
#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "heroes/ObjHero.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <utility>

namespace velmora {

using platform::Json;

VELMORA_REGISTER_COMPONENT(wgMercenarySlot)

namespace {

void ShowSprite(const platform::Ref<platform::Image>& ref, const platform::Sprite* sprite)
{
    if (platform::Image* image = ref.Get())
        image->SetSprite(sprite);
}

} // namespace

void wgMercenarySlot::Bind(platform::Binder& b)
{
    b.Ref("objPanelHero", objPanelHero);
    b.Ref("objEmpty", objEmpty);
    b.Ref("mObjhero", mObjhero);
    b.Ref("imgIconClass", imgIconClass);
    b.Ref("imgFrame", imgFrame);
    b.Ref("txtLevel", txtLevel);
    b.Ref("txtHeroName", txtHeroName);
    b.Ref("imgPetBG", imgPetBG);
    b.Ref("imgPet", imgPet);
    b.Ref("imgPetFrame", imgPetFrame);
    b.Ref("objCheck", objCheck);
    b.Ref("btnCard", btnCard);
    b.Ref("btnInfo", btnInfo);
}

void wgMercenarySlot::Awake()
{
    platform::OnClick(btnCard, this, &wgMercenarySlot::OnClick);
    platform::OnClick(btnInfo, this, &wgMercenarySlot::OnClickInfo);
    platform::SetActive(objCheck, false);
}

void wgMercenarySlot::SetHero(Json hero, bool bUseCheck)
{
    mHeroInfo = std::move(hero);
    mUseCheck = bUseCheck;
    // A null record also makes OnClick and Check do nothing. The return skips the figure, texts
    // and pictures, which keep the former hero's content.
    if (!mHeroInfo) {
        platform::SetActive(objPanelHero, false);
        platform::SetActive(objEmpty, true);
        return;
    }
    platform::SetActive(objPanelHero, true);
    platform::SetActive(objEmpty, false);
    if (ObjHero* figure = mObjhero.Get())
        figure->SetHero(mHeroInfo, true);
    const int classCode = mHeroInfo["classCode"].AsInt();
    ShowSprite(imgIconClass, ResourcesManager::GetClassSprite(classCode));
    ShowSprite(imgFrame, ResourcesManager::GetClassBackSprite(classCode));
    platform::SetText(txtLevel, mHeroInfo["level"].AsString());
    platform::SetText(txtHeroName, mHeroInfo["name"].AsString());

    const Json pets = mHeroInfo["equippedPets"];
    // Only the first pet is drawn, and this test keeps pets[0] from being read on a missing or
    // empty list.
    if (!pets.IsArray() || pets.Size() == 0) {
        platform::SetActive(imgPetBG, false);
        return;
    }
    const Json pet = pets[0]["item"];
    const auto grade = static_cast<Common::ITEM_GRADE>(pet["grade"].AsInt());
    ShowSprite(imgPetFrame, ResourcesManager::GetEquipmentFrameSprite(grade));
    ShowSprite(imgPetBG, ResourcesManager::GetEquipmentBGSprite(grade));
    ShowSprite(imgPet, ResourcesManager::GetEquipmentSprite(pet["code"].AsInt()));
    // Needed on a reused card, where an earlier hero without a pet has switched it off.
    platform::SetActive(imgPetBG, true);
}

void wgMercenarySlot::Check(bool bCheck)
{
    if (!mHeroInfo || !mUseCheck)
        return;
    platform::SetActive(objCheck, bCheck);
    // Set before the callbacks run, so one that reads mCheck finds the new state. The hero is
    // reported first, so a list can note whom the following state belongs to. Setting the state
    // the card already has is reported again as well.
    mCheck = bCheck;
    if (mHeroInfoCB)
        mHeroInfoCB(mHeroInfo);
    if (mHeroJoinCB)
        mHeroJoinCB(mCheck);
}

void wgMercenarySlot::OnClick()
{
    if (!mHeroInfo)
        return;
    GameSoundManager::PlayButtonSound();
    // Tested after the sound, so a hero card that cannot be checked still clicks.
    if (!mUseCheck)
        return;
    // Suppose the list allows three and three are checked, so the query answers false: tapping a
    // fourth card changes nothing, while tapping a checked one still unchecks it and makes room.
    if (mGetHeroJoinCB && mGetHeroJoinCB())
        Check(!mCheck);
    else if (mCheck)
        Check(false);
}

void wgMercenarySlot::OnClickInfo()
{
    GameSoundManager::PlayButtonSound();
    // mUseCheck is not asked here, so the details also open from cards that cannot be checked.
    PopupManager::Instance()->AddModalMercenaryInfo(&transform(), mHeroInfo);
}

} // namespace velmora
