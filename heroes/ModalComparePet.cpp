#include "heroes/ModalComparePet.h"

#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "heroes/wgPetInfo.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/UiGlue.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalComparePet)

void ModalComparePet::Bind(platform::Binder& b)
{
    b.Ref("mPetInfoDst", mPetInfoDst);
    b.Ref("mPetInfoSrc", mPetInfoSrc);
    b.Ref("objBtnEquip", objBtnEquip);
    b.Ref("objBtnClose", objBtnClose);
}

void ModalComparePet::Awake()
{
    platform::OnClick(objBtnEquip, this, &ModalComparePet::OnClickEquip);
    platform::OnClick(objBtnClose, this, &ModalComparePet::OnClickClose);
}

void ModalComparePet::SetItem(Json itemInfo)
{
    mPetInfoData = std::move(itemInfo);
    if (wgPetInfo* equipped = mPetInfoDst.Get())
        equipped->SetItem(DataManager::Instance()->GetItemSlotEquipped(mPetInfoData["group"].AsInt()));
    if (wgPetInfo* candidate = mPetInfoSrc.Get())
        candidate->SetItem(mPetInfoData);
}

void ModalComparePet::OnClickEquip()
{
    GameSoundManager::PlayButtonSound();
    APIService::Equip(mPetInfoData["_id"].AsString());
    Close();
}

void ModalComparePet::OnClickDisenchant()
{
    GameSoundManager::PlayButtonSound();
}

GameObject* PopupManager::AddModalComparePet(Transform* parent, Json itemInfo)
{
    return OpenDialog<ModalComparePet>(parent, "ModalComparePet",
        [&](ModalComparePet& modal) { modal.SetItem(std::move(itemInfo)); });
}

} // namespace velmora
