#include "heroes/ModalPetInfo.h"

#include "foundation/GameSoundManager.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "heroes/wgPetInfo.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/UiGlue.h"

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalPetInfo)

void ModalPetInfo::Bind(platform::Binder& b)
{
    BindBanner(b);
    b.Ref("mIPetInfo", mIPetInfo);
    b.Ref("objBtnEquip", objBtnEquip);
    b.Ref("objBtnUnequip", objBtnUnequip);
    b.Ref("objBtnOK", objBtnOK);
    b.Ref("objBtnClose", objBtnClose);
}

void ModalPetInfo::Awake()
{
    ItemBannerDialog::Awake();
    platform::OnClick(objBtnOK, this, &ModalPetInfo::OnClickClose);
    platform::OnClick(objBtnClose, this, &ModalPetInfo::OnClickClose);
    platform::OnClick(objBtnEquip, this, &ModalPetInfo::OnClickEquip);
    platform::OnClick(objBtnUnequip, this, &ModalPetInfo::OnClickUnequip);
}

void ModalPetInfo::SetItem(Json itemInfo, bool bOk, Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect)
{
    mPetInfoData = std::move(itemInfo);
    if (wgPetInfo* body = mIPetInfo.Get())
        body->SetItem(mPetInfoData);
    const bool equipped = mPetInfoData["equipState"].AsInt() == static_cast<int>(Common::EQUIP_STATE::equipped);
    platform::SetActive(objBtnOK, bOk);
    platform::SetActive(objBtnUnequip, !bOk && equipped);
    platform::SetActive(objBtnEquip, !bOk && !equipped);
    ShowResultBanner(itemResult, bBackOnlyEffect, mPetInfoData["grade"].AsInt());
}

void ModalPetInfo::SetItem(Json itemInfo, ActionCallback clickCB, ActionCallback skipCB)
{
    mClickCB = std::move(clickCB);
    mSkipCB = std::move(skipCB);
    platform::SetActive(objSkip, true);
    SetItem(std::move(itemInfo), true, Common::ENCHANT_RESULT::none, true);
}

void ModalPetInfo::OnClickEquip()
{
    GameSoundManager::PlayButtonSound();
    APIService::Equip(mPetInfoData["_id"].AsString());
    Close();
}

void ModalPetInfo::OnClickUnequip()
{
    GameSoundManager::PlayButtonSound();
    APIService::UnEquipPet();
    Close();
}

void ModalPetInfo::OnClickDisenchant()
{
    GameSoundManager::PlayButtonSound();
}

GameObject* PopupManager::AddModalPetInfo(Transform* parent, Json petInfo, bool bOK,
    Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect)
{
    return OpenDialog<ModalPetInfo>(parent, "ModalPetInfo",
        [&](ModalPetInfo& modal) { modal.SetItem(std::move(petInfo), bOK, itemResult, bBackOnlyEffect); });
}

GameObject* PopupManager::AddModalBuyPetInfo(Transform* parent, Json itemInfo, Callback clickCB, Callback skipCB)
{
    return OpenDialog<ModalPetInfo>(parent, "ModalPetInfo",
        [&](ModalPetInfo& modal) { modal.SetItem(std::move(itemInfo), std::move(clickCB), std::move(skipCB)); });
}

} // namespace velmora
