#include "heroes/ModalCompareItem.h"

#include "foundation/DataManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "heroes/wgItemInfo.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalCompareItem)

void ModalCompareItem::Bind(platform::Binder& b)
{
    b.Ref("imgJob", imgJob);
    b.Ref("txtJob", txtJob);
    b.Ref("mItemInfoDst", mItemInfoDst);
    b.Ref("mItemInfoSrc", mItemInfoSrc);
    b.Ref("objBtnEquip", objBtnEquip);
    b.Ref("objBtnDisenchant", objBtnDisenchant);
    b.Ref("objBtnClose", objBtnClose);
}

void ModalCompareItem::Awake()
{
    platform::OnClick(objBtnEquip, this, &ModalCompareItem::OnClickEquip);
    platform::OnClick(objBtnDisenchant, this, &ModalCompareItem::OnClickDisenchant);
    platform::OnClick(objBtnClose, this, &ModalCompareItem::OnClickClose);
}

void ModalCompareItem::Start()
{
    mSubscriptions.Listen("/hero/equip", this, &ModalCompareItem::OnEquip);
    mSubscriptions.Listen("/item/disenchant", this, &ModalCompareItem::OnDisenchant);
}

void ModalCompareItem::OnDestroy()
{
    mSubscriptions.Reset();
}

void ModalCompareItem::SetItem(Json itemInfo)
{
    mItemInfoData = std::move(itemInfo);
    const int group = mItemInfoData["group"].AsInt();
    ShowClassBadge(imgJob, txtJob, group);
    if (wgItemInfo* worn = mItemInfoDst.Get())
        worn->ShowInDialog(DataManager::Instance()->GetItemSlotEquipped(group));
    if (wgItemInfo* candidate = mItemInfoSrc.Get())
        candidate->ShowInDialog(mItemInfoData);
}

void ModalCompareItem::OnClickEquip()
{
    mGear.Equip(mItemInfoData);
}

void ModalCompareItem::OnClickDisenchant()
{
    GearActions::AskDisenchant(&transform(), mItemInfoData);
}

void ModalCompareItem::OnEquip(const std::string&, const Json& json)
{
    mGear.OnEquipAnswer(json, mItemInfoData["group"].AsInt());
    OnClickClose();
}

void ModalCompareItem::OnDisenchant(const std::string&, const Json& json)
{
    if (IsTrueFlag(json["result"]))
        OnClickClose();
}

GameObject* PopupManager::AddModalCompareItem(Transform* parent, Json itemInfo)
{
    return OpenDialog<ModalCompareItem>(parent, "ModalCompareItem",
        [&](ModalCompareItem& modal) { modal.SetItem(std::move(itemInfo)); });
}

} // namespace velmora
