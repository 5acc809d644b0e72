#include "world/wgDungeonField.h"

#include "heroes/ObjHero.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace velmora {

using platform::Json;

VELMORA_REGISTER_COMPONENT(wgDungeonField)

void wgDungeonField::Bind(platform::Binder& b)
{
    b.Ref("objHero", objHero);
    b.Ref("btnStart", btnStart);
    b.Ref("btnStartCP", btnStartCP);
    b.Ref("btnWaitingForNextDungeon", btnWaitingForNextDungeon);
    b.Ref("btnHOF", btnHOF);
    b.Ref("btnInfo", btnInfo);
    b.Ref("objPortal", objPortal);
    b.Ref("objTime", objTime);
    b.Ref("txtCP", txtCP);
    b.Ref("txtFloor", txtFloor);
    b.Ref("txtTime", txtTime);
    b.Ref("txtTimeOnWaiting", txtTimeOnWaiting);
    b.Ref("txtTicket", txtTicket);
}

void wgDungeonField::Awake() { }

void wgDungeonField::Update() { }

// FIXME: the league's requests and drawing follow.
void wgDungeonField::OnActivate() { }

void wgDungeonField::OnDeactivate() { mSubscriptions.Reset(); }

void wgDungeonField::OnDungeonInfo(const std::string&, const Json&) { }

void wgDungeonField::Refresh() { }

void wgDungeonField::RefreshTime() { }

void wgDungeonField::OnClickStart() { }

void wgDungeonField::OnClickStartCP() { }

void wgDungeonField::OnClickRanking() { }

void wgDungeonField::OnClickInfo() { }

void wgDungeonField::OnDungeonEnter(const std::string&, const Json&) { }

void wgDungeonField::RequestDungeonInfo() { }

void wgDungeonField::EnterDungeon() { }

} // namespace velmora
