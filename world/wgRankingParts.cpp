/*
 * Draws single ranking lines and builds the whole list from a league answer. ShowRanking fills the
 * player's own line through SetInfo, then clears the content and makes one line per record through
 * SetData. Only SetData stores a record in mData, and OnClick needs one, which is why the own line
 * stays silent when touched.
 */
#include "world/wgRankingParts.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/ListRows.h"
#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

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

void wgRankingParts::Awake()
{
    platform::OnClick(btnRow, this, &wgRankingParts::OnClick);
}

std::string wgRankingParts::RewardText(int64_t crystal)
{
    // A count of 12500 gives "X 12,500"; a negative count reads as "X 0".
    return crystal <= 0 ? "X 0" : "X " + Common::ConvertCommaNumber(crystal);
}

void wgRankingParts::SetData(const Json& json, int nIdx)
{
    mData = json;
    // List positions start at 0 and ranks at 1, so position 0 shows "1" and the first medal.
    SetRankSprite(nIdx + 1);
    platform::SetText(txtRanking, std::to_string(nIdx + 1));
    platform::SetText(txtRecord, json["floor"].AsString() + "F");
    platform::SetText(txtName, json["heroName"].AsString());
    platform::SetText(txtRewardValue, RewardText(json["crystal"].AsLong()));
}

void wgRankingParts::SetInfo(int nRank, int nRecord, const std::string& strName, int64_t crystal)
{
    SetRankSprite(nRank);
    if (nRank <= 0) {
        platform::SetText(txtRanking, "-");
        platform::SetText(txtRecord, "-");
    } else {
        platform::SetText(txtRanking, std::to_string(nRank));
        platform::SetText(txtRecord, std::to_string(nRecord) + "F");
    }
    platform::SetText(txtName, strName);
    platform::SetText(txtRewardValue, RewardText(crystal));
}

void wgRankingParts::SetRankSprite(int nRank)
{
    static constexpr const char* kMedals[] = { "rank 1st", "rank 2nd", "rank 3rd" };
    const bool medal = nRank >= 1 && nRank <= 3;
    platform::SetActive(imgRank, medal);
    // The medal test also guards the index: rank 3 reads kMedals[2], while rank 0 would read
    // before the array.
    if (platform::Image* image = imgRank.Get(); image && medal)
        image->SetSprite(ResourcesManager::GetUISprite(kMedals[nRank - 1]));
}

void wgRankingParts::ShowRanking(const platform::Ref<wgRankingParts>& ownLine,
    const platform::Ref<platform::GameObject>& content, const Json& myRanking, const Json& rankingList,
    const ClickCallback& clickCB)
{
    if (wgRankingParts* own = ownLine.Get()) {
        // An element of [12, 40, 500] shows "12", "40F" and "X 500".
        const Json line = myRanking[1];
        own->SetInfo(line[0].AsInt(), line[1].AsInt(), DataManager::Instance()->UserInfo["hero"]["name"].AsString(),
            line[2].AsLong());
    }
    // Clearing comes before the array test, so an answer without a list empties the content
    // instead of leaving old rows.
    ClearRows(content);
    if (!rankingList.IsArray())
        return;
    int position = 0;
    for (const Json& row : rankingList.Items()) {
        if (wgRankingParts* line = AddRow<wgRankingParts>(content, "wgRankingParts")) {
            line->SetData(row, position);
            line->SetClickCB(clickCB);
        }
        // Counts even when no row could be made, so later rows keep their true rank.
        ++position;
    }
}

void wgRankingParts::OnClick()
{
    if (mData.IsObject() && mClickCB)
        mClickCB(mData["heroId"].AsString());
}

} // namespace velmora
