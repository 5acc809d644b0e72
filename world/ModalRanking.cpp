/*
 * Pages through weekly rankings by request and answer. Start subscribes and sends the first
 * request with mWeek still 0; OnGetHOF stores the lists and week numbers, sets the arrows and has
 * SetInfo draw. An arrow only sends a request, so the week on screen changes when an answer is
 * accepted.
 */
#include "world/ModalRanking.h"

#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"
#include "world/wgRankingParts.h"

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalRanking)

void ModalRanking::Bind(platform::Binder& b)
{
    b.Ref("objBtnLeft", objBtnLeft);
    b.Ref("objBtnRight", objBtnRight);
    b.Ref("txtTerm", txtTerm);
    b.Ref("mRankingParts", mRankingParts);
    b.Ref("treContent", treContent);
    b.Ref("btnOk", btnOk);
}

void ModalRanking::Awake()
{
    platform::OnClick(objBtnLeft, [this] { OnClickArrow(kArrowLeft); });
    platform::OnClick(objBtnRight, [this] { OnClickArrow(kArrowRight); });
    platform::OnClick(btnOk, this, &ModalRanking::OnClickOk);
}

void ModalRanking::Start()
{
    // Listening starts before the request goes out, so its answer finds a handler.
    mSubscriptions.Listen("/dungeon/getHOF", this, &ModalRanking::OnGetHOF);
    APIService::GetDungeonHOF(mWeek);
}

void ModalRanking::Update()
{
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) && PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickOk();
}

void ModalRanking::OnGetHOF(const std::string&, const Json& json)
{
    // A refused answer leaves the stored week, its lines and the arrows as they were.
    if (!AnswerSucceeded(json) || !json["dungeonLeague"])
        return;
    mRankingList = json["rankingList"];
    mMyRanking = json["myRanking"];
    mWeek = json["week"].AsInt();
    mPrevWeek = json["prevWeek"].AsInt();
    mNextWeek = json["nextWeek"].AsInt();
    // A neighbour of 0 means there is none: prevWeek 4 with nextWeek 0 shows the left arrow alone.
    platform::SetActive(objBtnLeft, mPrevWeek != 0);
    platform::SetActive(objBtnRight, mNextWeek != 0);
    SetInfo();
}

void ModalRanking::SetInfo()
{
    wgRankingParts::ShowRanking(mRankingParts, treContent, mMyRanking, mRankingList,
        [this](const std::string& heroId) { OnClickRankingHero(heroId); });
    platform::SetText(txtTerm, std::to_string(mWeek) + platform::Localization::Get("round"));
}

void ModalRanking::OnClickArrow(int nIdx)
{
    // Week 0 would ask for the server's default week, not a neighbour.
    const int week = nIdx == kArrowRight ? mNextWeek : nIdx == kArrowLeft ? mPrevWeek : 0;
    // With neighbours 4 and 0, index 2 requests week 4 and index 3 sends nothing. The stored weeks
    // stay put, so a second press before the answer asks for week 4 again.
    if (week != 0)
        APIService::GetDungeonHOF(week);
}

void ModalRanking::OnClickRankingHero(const std::string& heroId)
{
    APIService::GetHeroInfo(heroId);
}

void ModalRanking::OnClickOk()
{
    PopupManager::Instance()->CloseModal(&gameObject());
}

GameObject* PopupManager::AddModalRanking(Transform* parent)
{
    // No setup callback is needed, since the dialog fetches its own data in Start.
    return OpenModal(parent, "ModalRanking");
}

} // namespace velmora
