#pragma once

#include "platform/Math.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora::platform {
class GameObject;
class Slider;
class Text;
}

namespace velmora {

class ObjHero;

// One hero's row of the field-clear result panel: the hero's still figure, its damage dealt,
// damage taken and healing done as numbers and as bars against the party's rounded scale, its
// rank letter from S to D and the chests it received.
//
// Template fields (template "wgBattleResultSlot"): "objHero", "resultSliders" and
// "resultTexts" (damage dealt, damage taken, healing done), "txtRank", "objEffectBack",
// "objChests", "btnGood".
class wgBattleResultSlot : public platform::Component {
public:
    // One of the three values: its bar (0 to 1) and its number.
    struct RESULT_VALUE {
        platform::Ref<platform::Slider> sliderValue;
        platform::Ref<platform::Text> txtValue;
    };
    // The party's sums of damage dealt, damage taken and healing done.
    using Totals = std::array<int64_t, 3>;

    // Draws the hero with its class material and holds its pose.
    void SetHero(const platform::Json& hero);
    // Fills the row of party slot idx from "curPartyInfo", "chestDivide" and the totals.
    void SetResult(int idx, const platform::Json& results, const platform::Json& allChests, const Totals& totalResult);
    // The thumbs-up button: only the click.
    void OnClickGood();

    // How many entries of "curPartyInfo" rank strictly above entry idx (by entry 6).
    static int RankOf(int idx, const platform::Json& results);
    // The largest value at `position` over the entries (at least 0), rounded up to one
    // significant digit: 1234 gives 2000, 999 gives 1000, 7 stays 7, 0 stays 0.
    static int64_t ScaleOf(const platform::Json& results, size_t position);
    // The rounding on its own.
    static int64_t RoundUpOneDigit(int64_t value);
    // Chests per code 301001 to 301012 (index 0 to 11) from the codes a hero received; a code
    // without a chest row, or whose row is no such chest, is logged and skipped.
    static std::array<int, 12> CountChests(const platform::Json& chestCodes);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgBattleResultSlot"; }

    platform::Ref<ObjHero> objHero;
    std::vector<RESULT_VALUE> resultValue;
    platform::Ref<platform::Text> txtRank;
    platform::Ref<platform::GameObject> objEffectBack;
    platform::Ref<platform::GameObject> objChests;
    platform::Ref<platform::GameObject> btnGood;

protected:
    void Awake() override;

private:
    void ShowRank(int rank);
    void ShowChests(const platform::Json& chestCodes);

    // The template's colour of the rank letter, kept for D.
    platform::Color mRankColor = platform::Color::White();
};

} // namespace velmora
