#include "world/wgRankingParts.h"

#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace velmora {

using platform::Json;

VELMORA_REGISTER_COMPONENT(wgRankingParts)

void wgRankingParts::Bind(platform::Binder& b)
{
    b.Ref("imgRank", imgRank);
    b.Ref("txtRanking", txtRanking);
    b.Ref("txtRecord", txtRecord);
    b.Ref("txtName", txtName);
    b.Ref("txtRewardValue", txtRewardValue);
    b.Ref("btnRow", btnRow);
}

// FIXME: the line's drawing follows.
void wgRankingParts::Awake() { }

std::string wgRankingParts::RewardText(int64_t) { return {}; }

void wgRankingParts::SetData(const Json&, int) { }

void wgRankingParts::SetInfo(int, int, const std::string&, int64_t) { }

void wgRankingParts::SetRankSprite(int) { }

void wgRankingParts::OnClick() { }

} // namespace velmora
