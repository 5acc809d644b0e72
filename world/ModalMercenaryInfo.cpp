/*
 * Shows one mercenary's name, equipment and stats from a single record. SetMercenary stores the
 * record and passes it to the child widgets, and the ways to leave the dialog all end in Close. No
 * request is sent from here.
 */
#include "world/ModalMercenaryInfo.h"

#include "foundation/PopupManager.h"
#include "heroes/wgHeroEquips.h"
#include "heroes/wgHeroStat.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalMercenaryInfo)

void ModalMercenaryInfo::Bind(platform::Binder& b)
{
    b.Ref("txtHeroName", txtHeroName);
    b.Ref("heroEquips", heroEquips);
    b.RefList("heroStats", heroStats);
    b.Ref("objBtnOK", objBtnOK);
    b.Ref("objBtnJoin", objBtnJoin);
    b.Ref("btnClose", btnClose);
}

void ModalMercenaryInfo::Awake()
{
    platform::OnClick(objBtnOK, this, &ModalMercenaryInfo::OnClickOk);
    platform::OnClick(objBtnJoin, this, &ModalMercenaryInfo::OnClickJoin);
    platform::OnClick(btnClose, this, &ModalMercenaryInfo::OnClickClose);
}

void ModalMercenaryInfo::Update()
{
    // The back key acts as the OK button, but only when PopupManager gives this dialog the press.
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) && PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickOk();
}

void ModalMercenaryInfo::SetMercenary(Json mercenaryInfo)
{
    // The parameter is moved from here, so everything below must read the member.
    mMercenaryInfo = std::move(mercenaryInfo);
    platform::SetText(txtHeroName, mMercenaryInfo["name"].AsString());
    if (wgHeroEquips* doll = heroEquips.Get())
        doll->SetHeroInfo(mMercenaryInfo, false);
    // Each stat widget gets the whole record. An empty slot in the list is skipped and the others
    // are still filled.
    for (const auto& row : heroStats)
        if (wgHeroStat* stat = row.Get())
            stat->SetHeroInfo(mMercenaryInfo);
    platform::SetActive(objBtnOK, true);
}

void ModalMercenaryInfo::OnClickOk() { Close(); }

void ModalMercenaryInfo::OnClickClose() { Close(); }

void ModalMercenaryInfo::OnClickJoin() { Close(); }

void ModalMercenaryInfo::Close()
{
    // Closing goes through PopupManager, which also opened the dialog, rather than destroying the
    // object directly.
    PopupManager::Instance()->CloseModal(&gameObject());
}

GameObject* PopupManager::AddModalMercenaryInfo(Transform* parent, Json MercenaryInfo)
{
    // The record is moved through a reference capture, so the lambda may run only once, during
    // this call.
    return OpenDialog<ModalMercenaryInfo>(parent, "ModalMercenaryInfo",
        [&](ModalMercenaryInfo& modal) { modal.SetMercenary(std::move(MercenaryInfo)); });
}

} // namespace velmora
