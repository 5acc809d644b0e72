#include "world/wgDungeonField.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/GameSceneManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "foundation/net/QRXNetwork.h"
#include "heroes/ObjHero.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UiGlue.h"

#include <algorithm>

namespace velmora {

using platform::Json;

VELMORA_REGISTER_COMPONENT(wgDungeonField)

namespace {

// The crystal price of an entry without a ticket, when the price list has one.
std::optional<int> EntryPrice() { return DataManager::Instance()->GetProductCP(Common::CRYSTAL_CODE::dungeon_retry); }

} // namespace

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

void wgDungeonField::Awake()
{
    platform::OnClick(btnStart, this, &wgDungeonField::OnClickStart);
    platform::OnClick(btnStartCP, this, &wgDungeonField::OnClickStartCP);
    platform::OnClick(btnHOF, this, &wgDungeonField::OnClickRanking);
    platform::OnClick(btnInfo, this, &wgDungeonField::OnClickInfo);
}

void wgDungeonField::Update()
{
    RefreshTime();
}

void wgDungeonField::OnActivate()
{
    mSubscriptions.Listen("/dungeon/info", this, &wgDungeonField::OnDungeonInfo);
    mSubscriptions.Listen("/dungeon/enter", this, &wgDungeonField::OnDungeonEnter);
    if (ObjHero* hero = objHero.Get())
        hero->SetHero(DataManager::Instance()->UserInfo["hero"], true);
    // An entry sent before the tab was left no longer holds the buttons back.
    mEnterSent = false;
    RequestDungeonInfo();
}

void wgDungeonField::OnDeactivate()
{
    platform::SetActive(objPortal, false);
    mSubscriptions.Reset();
}

void wgDungeonField::RequestDungeonInfo()
{
    mInfoRequestedAt = platform::Time::realtimeSinceStartup();
    mInfoAwaited = true;
    APIService::GetDungeonInfo();
}

void wgDungeonField::OnDungeonInfo(const std::string&, const Json& json)
{
    mInfoAwaited = false;
    if (!AnswerSucceeded(json))
        return;
    mDungeonInfo = json;
    Refresh();
}

void wgDungeonField::Refresh()
{
    RefreshTime();
    const int floor = mDungeonInfo["myRanking"][1][1].AsInt();
    platform::SetText(txtFloor, "F" + std::to_string(std::max(0, floor)));

    const Json league = mDungeonInfo["dungeonLeague"];
    if (!league) {
        platform::SetActive(btnHOF, true);
        platform::SetActive(objPortal, false);
        platform::SetActive(objTime, false);
        platform::SetActive(btnWaitingForNextDungeon, true);
        return;
    }
    // The first league has no past week to show.
    platform::SetActive(btnHOF, league["week"].AsInt() != 1);
    platform::SetActive(objPortal, true);
    platform::SetActive(objTime, true);
    platform::SetActive(btnWaitingForNextDungeon, false);

    const int tickets = mDungeonInfo["numTicket"].AsInt();
    if (tickets <= 0) {
        const std::optional<int> price = EntryPrice();
        platform::SetActive(txtCP, price.has_value());
        if (price)
            platform::SetText(txtCP, Common::ConvertCommaNumber(static_cast<int64_t>(*price)));
        platform::SetActive(btnStart, false);
        platform::SetActive(btnStartCP, true);
    } else {
        platform::SetText(txtTicket, std::to_string(tickets) + "/3");
        platform::SetActive(btnStart, true);
        platform::SetActive(btnStartCP, false);
    }
}

void wgDungeonField::RefreshTime()
{
    if (!mDungeonInfo.IsObject())
        return;
    const DataManager* store = DataManager::Instance();
    if (const Json league = mDungeonInfo["dungeonLeague"])
        platform::SetText(txtTime, Common::ConvertSecToTimeString(store->GetRemainSec(league["endDate"].AsString())));
    const Json next = mDungeonInfo["nextLeague"];
    if (!next)
        return;
    const int64_t untilStart = store->GetRemainSec(next["startDate"].AsString());
    if (untilStart >= 0) {
        platform::SetText(txtTimeOnWaiting, Common::ConvertSecToTimeString(untilStart));
        return;
    }
    // The awaited league has begun: ask again, no oftener than every few seconds, and only
    // once the last request was answered or has been waiting too long.
    const double since = platform::Time::realtimeSinceStartup() - mInfoRequestedAt;
    if (since >= kRepeatSeconds && (!mInfoAwaited || since >= kAnswerWaitSeconds))
        RequestDungeonInfo();
}

void wgDungeonField::EnterDungeon()
{
    // Each entry spends a ticket or crystals: a second press waits for the first answer, or
    // for the request to be given up in the retry dialog.
    if (mEnterSent && QRXNetwork::Instance()->IsWaiting("/dungeon/enter"))
        return;
    mEnterSent = true;
    APIService::EnterDungeon();
}

void wgDungeonField::OnClickStart()
{
    GameSoundManager::PlayButtonSound();
    EnterDungeon();
}

void wgDungeonField::OnClickStartCP()
{
    GameSoundManager::PlayButtonSound();
    const std::optional<int> price = EntryPrice();
    if (!price) {
        platform::Log::Warning("wgDungeonField: no crystal price for an entry without a ticket; nothing is sent");
        return;
    }
    if (DataManager::Instance()->UserInfo["crystal"].AsLong() >= *price)
        EnterDungeon();
    else
        PopupManager::Instance()->AddModalNoCrystal(&transform());
}

void wgDungeonField::OnClickRanking()
{
    GameSoundManager::PlayButtonSound();
    PopupManager::Instance()->AddModalRanking(&transform());
}

void wgDungeonField::OnClickInfo()
{
    PopupManager::Instance()->AddModalInfo(&transform(), platform::Localization::Get("info_dungeon"));
}

void wgDungeonField::OnDungeonEnter(const std::string&, const Json& json)
{
    mEnterSent = false;
    if (!AnswerSucceeded(json))
        return;
    DataManager* store = DataManager::Instance();
    // The store refuses an entry without a party and keeps the run it had; only an entry it
    // kept may start, or the battle scene would play the previous party.
    if (!(store->mFieldInfo.PartyInfo == json["parties"])) {
        platform::Log::Warning("wgDungeonField: the store did not keep the /dungeon/enter answer; no run starts");
        return;
    }
    store->mIsDungeon = true;
    GameSceneManager::GoBattle();
}

} // namespace velmora
