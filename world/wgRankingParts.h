#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
class Image;
class Text;
}

namespace velmora {

// One line of a league ranking: the medal of the first three, the rank, the floor record, the
// hero's name and the crystal reward. A row of the list keeps its record and hands the hero's
// id to its callback when touched; the player's own line has no record and does nothing.
//
// Template fields: "imgRank", "txtRanking", "txtRecord", "txtName", "txtRewardValue", "btnRow".
class wgRankingParts : public platform::Component {
public:
    // Receives the "heroId" of the touched row.
    using ClickCallback = std::function<void(const std::string& heroId)>;

    // The reward text: "X 0" for none, else "X " and the count with thousands separators.
    static std::string RewardText(int64_t crystal);

    // Fills the own line from element 1 of myRanking ([rank, floor, crystal]; a missing line
    // reads as rank 0) with the own hero's name, and makes one row per ranking row, in order,
    // under the content, each calling clickCB when touched.
    static void ShowRanking(const platform::Ref<wgRankingParts>& ownLine,
        const platform::Ref<platform::GameObject>& content, const platform::Json& myRanking,
        const platform::Json& rankingList, const ClickCallback& clickCB);

    // Fills the line from a ranking row at list position nIdx (from 0), and keeps the row.
    void SetData(const platform::Json& json, int nIdx);
    // Fills the own line; a rank of 0 or less shows "-" for rank and floor.
    void SetInfo(int nRank, int nRecord, const std::string& strName, int64_t crystal);
    // Shows the medal of ranks 1 to 3 and hides it for any other rank.
    void SetRankSprite(int nRank);
    void SetClickCB(ClickCallback cb) { mClickCB = std::move(cb); }
    // The line's button: the callback with the row's "heroId", when the line has a row and a callback.
    void OnClick();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgRankingParts"; }

    platform::Ref<platform::Image> imgRank;
    platform::Ref<platform::Text> txtRanking;
    platform::Ref<platform::Text> txtRecord;
    platform::Ref<platform::Text> txtName;
    platform::Ref<platform::Text> txtRewardValue;
    platform::Ref<platform::Button> btnRow;
    platform::Json mData;
    ClickCallback mClickCB;

protected:
    void Awake() override;
};

} // namespace velmora
