#include "heroes/ModalEquipItem.h"

#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/ItemRecord.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "heroes/wgItemInfo.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/UiGlue.h"

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalEquipItem)

void ModalEquipItem::Bind(platform::Binder& b)
{
    BindBanner(b);
    b.Ref("imgJob", imgJob);
    b.Ref("txtJob", txtJob);
    b.Ref("mItemInfo", mItemInfo);
    b.Ref("objBtnDisenchant", objBtnDisenchant);
    b.Ref("objBtnEquip", objBtnEquip);
    b.Ref("objBtnUnequip", objBtnUnequip);
    b.Ref("objBtnOK", objBtnOK);
    b.Ref("objBtnClose", objBtnClose);
}

void ModalEquipItem::Awake()
{
    ItemBannerDialog::Awake();
    platform::OnClick(objBtnOK, this, &ModalEquipItem::OnClickClose);
    platform::OnClick(objBtnClose, this, &ModalEquipItem::OnClickClose);
    platform::OnClick(objBtnEquip, this, &ModalEquipItem::OnClickEquip);
    platform::OnClick(objBtnUnequip, this, &ModalEquipItem::OnClickUnequip);
    platform::OnClick(objBtnDisenchant, this, &ModalEquipItem::OnClickDisenchant);
}

void ModalEquipItem::Start()
{
    mSubscriptions.Listen("/hero/equip", this, &ModalEquipItem::OnEquip);
    mSubscriptions.Listen("/item/disenchant", this, &ModalEquipItem::OnDisenchant);
}

void ModalEquipItem::OnDestroy()
{
    mSubscriptions.Reset();
}

ModalEquipItem::Buttons ModalEquipItem::ButtonsFor(const Json& itemInfo, bool bOk, const Json& user)
{
    Buttons shown;
    const int group = itemInfo["group"].AsInt();
    const bool equipped = itemInfo["equipState"].AsInt() == static_cast<int>(Common::EQUIP_STATE::equipped);
    if (bOk)
        shown.ok = true;
    else if (equipped)
        shown.unequip = true;
    else if (!ItemRecord::IsUsable(group, ItemRecord::HeroClassDigit(user["hero"])))
        shown.ok = true;
    else
        shown.equip = true;
    const std::string owner = itemInfo["userId"].AsString();
    shown.disenchant = !owner.empty() && owner == user["_id"].AsString() && !equipped && itemInfo["state"].AsLong() == 0
        && group != static_cast<int>(Common::ITEM_GROUP::stone);
    return shown;
}

void ModalEquipItem::SetInfo()
{
    ShowClassBadge(imgJob, txtJob, mItemInfoData["group"].AsInt());
    if (wgItemInfo* body = mItemInfo.Get())
        body->ShowInDialog(mItemInfoData);
    const Buttons shown = ButtonsFor(mItemInfoData, mOk, DataManager::Instance()->UserInfo);
    platform::SetActive(objBtnOK, shown.ok);
    platform::SetActive(objBtnEquip, shown.equip);
    platform::SetActive(objBtnUnequip, shown.unequip);
    platform::SetActive(objBtnDisenchant, shown.disenchant);
}

void ModalEquipItem::SetItem(Json itemInfo, bool bOk, Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect)
{
    mOk = bOk;
    mItemInfoData = std::move(itemInfo);
    SetInfo();
    ShowResultBanner(itemResult, bBackOnlyEffect, mItemInfoData["grade"].AsInt());
}

void ModalEquipItem::SetItem(Json itemInfo, ActionCallback clickCB, ActionCallback skipCB)
{
    mOk = true;
    mItemInfoData = std::move(itemInfo);
    mClickCB = std::move(clickCB);
    mSkipCB = std::move(skipCB);
    platform::SetActive(objSkip, static_cast<bool>(mSkipCB));
    SetInfo();
    ShowPurchaseBanner(mItemInfoData["grade"].AsInt());
}

void ModalEquipItem::OnClickEquip()
{
    mGear.Equip(mItemInfoData);
}

void ModalEquipItem::OnClickUnequip()
{
    GameSoundManager::PlayButtonSound();
    const int slot = DataManager::Instance()->GetItemSlot(mItemInfoData["_id"].AsString());
    APIService::UnEquip(static_cast<Common::GEAR_SLOT>(slot));
    Close();
}

void ModalEquipItem::OnClickDisenchant()
{
    GearActions::AskDisenchant(&transform(), mItemInfoData);
}

void ModalEquipItem::OnEquip(const std::string&, const Json& json)
{
    mGear.OnEquipAnswer(json, mItemInfoData["group"].AsInt());
    OnClickClose();
}

void ModalEquipItem::OnDisenchant(const std::string&, const Json& json)
{
    if (IsTrueFlag(json["result"]))
        OnClickClose();
}

GameObject* PopupManager::AddModalEquipItem(Transform* parent, Json itemInfo, bool bOK,
    Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect)
{
    return OpenDialog<ModalEquipItem>(parent, "ModalEquipItem",
        [&](ModalEquipItem& modal) { modal.SetItem(std::move(itemInfo), bOK, itemResult, bBackOnlyEffect); });
}

GameObject* PopupManager::AddModalBuyItemInfo(Transform* parent, Json itemInfo, Callback clickCB, Callback skipCB)
{
    return OpenDialog<ModalEquipItem>(parent, "ModalEquipItem",
        [&](ModalEquipItem& modal) { modal.SetItem(std::move(itemInfo), std::move(clickCB), std::move(skipCB)); });
}

} // namespace velmora
