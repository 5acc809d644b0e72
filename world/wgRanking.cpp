#include "world/wgRanking.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "world/wgRankingParts.h"

namespace velmora {

using platform::Json;

VELMORA_REGISTER_COMPONENT(wgRanking)

void wgRanking::Bind(platform::Binder& b)
{
    b.Ref("mRankingParts", mRankingParts);
    b.Ref("treContent", treContent);
}

// FIXME: the ranking's requests and rows follow.
void wgRanking::OnActivate() { }

void wgRanking::OnDeactivate() { mSubscriptions.Reset(); }

void wgRanking::OnDungeonInfo(const std::string&, const Json&) { }

void wgRanking::Refresh() { }

void wgRanking::OnClickRankingHero(const std::string&) { }

void wgRanking::OnGetHero(const std::string&, const Json&) { }

} // namespace velmora
