#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class GameObject;
class Image;
class Text;
}

namespace velmora {

class ObjHero;

// One line of the mercenary reward dialog: a run of another player that the own hero joined
// as a mercenary. It shows the hero as it fought (class frame and icon, figure, level), who
// hired it, how long ago, the run's rank letter and the chests earned, counted per kind.
//
// Template fields (template "wgMercenaryRewardSlot"): "imgFrame", "imgClass", "objHero",
// "txtLv", "txtHeroName", "txtTime", "objPanelChest", "imgRankBack", "objEffectBack",
// "txtRank".
class wgMercenaryRewardSlot : public platform::Component {
public:
    // Seconds the glow behind an S rank takes for one full turn.
    static constexpr float kEffectTurnSeconds = 10;
    // The rank background of a rank outside S to D.
    static constexpr std::string_view kUnknownRankBack = "rank result bar2";

    // Fills the line from one entry of "rewards" ("hero", "fromName", "gainDate", "rank",
    // "items") and keeps the entry.
    void SetData(platform::Json json);

    // The letter of a "rank": "S" to "D" for 1 to 5, "F" for any other value.
    static std::string RankLetter(int rank);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgMercenaryRewardSlot"; }

    platform::Ref<platform::Image> imgFrame;
    platform::Ref<platform::Image> imgClass;
    platform::Ref<ObjHero> objHero;
    platform::Ref<platform::Text> txtLv;
    platform::Ref<platform::Text> txtHeroName;
    platform::Ref<platform::Text> txtTime;
    platform::Ref<platform::GameObject> objPanelChest;
    platform::Ref<platform::Image> imgRankBack;
    platform::Ref<platform::GameObject> objEffectBack;
    platform::Ref<platform::Text> txtRank;
    platform::Json mRewardData;

protected:
    void Awake() override;

private:
    void ShowHero(const platform::Json& hero);
    void ShowRank(int rank);
};

} // namespace velmora
