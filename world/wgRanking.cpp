/*
 * Redraws the ranking from each successful league answer and opens a dialog for each successful
 * hero look-up. Both arrive through subscriptions held from OnActivate to OnDeactivate. The league
 * answer stays in mDungeonInfo, from which Refresh draws, while a touched row just sends a request
 * whose answer comes back to OnGetHero.
 */
#include "world/wgRanking.h"

#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "world/wgRankingParts.h"

namespace velmora {

using platform::Json;

VELMORA_REGISTER_COMPONENT(wgRanking)

void wgRanking::Bind(platform::Binder& b)
{
    b.Ref("mRankingParts", mRankingParts);
    b.Ref("treContent", treContent);
}

void wgRanking::OnActivate()
{
    mSubscriptions.Listen("/dungeon/info", this, &wgRanking::OnDungeonInfo);
    mSubscriptions.Listen("/hero/get", this, &wgRanking::OnGetHero);
}

void wgRanking::OnDeactivate()
{
    mSubscriptions.Reset();
}

void wgRanking::OnDungeonInfo(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    mDungeonInfo = json;
    Refresh();
}

void wgRanking::Refresh()
{
    // The rows keep this callback, which captures this, so they must not be touched after the
    // component is gone.
    wgRankingParts::ShowRanking(mRankingParts, treContent, mDungeonInfo["myRanking"], mDungeonInfo["rankingList"],
        [this](const std::string& heroId) { OnClickRankingHero(heroId); });
}

void wgRanking::OnClickRankingHero(const std::string& heroId)
{
    APIService::GetHeroInfo(heroId);
}

void wgRanking::OnGetHero(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    if (!json["hero"].IsObject()) {
        platform::Log::Warning("wgRanking: a /hero/get answer without its hero; no dialog opens");
        return;
    }
    PopupManager::Instance()->AddModalMercenaryInfo(&transform(), json["hero"]);
}

} // namespace velmora
