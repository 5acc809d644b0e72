#pragma once

#include "foundation/Common.h"
#include "platform/Json.h"
#include "platform/Math.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// The choices of the battle scene's walk that need no widget: what an area's caption reads,
// how much a heal gives, what the walk view's resurrection costs, what comes after an area,
// and what the end banner says. The party's tally is the store's current party array, one
// [max HP, HP, status, dealt, taken, healed] per member.
class FieldWalkRules {
public:
    // An area's caption: the term to translate (empty for no text) and its colour.
    struct Caption {
        std::string_view term;
        platform::Color color = platform::Color::White();
    };
    static Caption CaptionOf(Common::FIELD_OBJECT_TYPE type);

    // What a heal of `rate` of max HP gives a member at `hp`: the share computed in single
    // precision and truncated, no more than what is missing to max HP, never below 0.
    static int64_t HealGain(int64_t maxHp, int64_t hp, float rate);

    // The walk view's resurrection: each living member below its max HP at the first price,
    // each other member at the second. Nothing when a price that is needed is missing.
    static std::optional<int64_t> ResurrectionCost(const platform::Json& tally, std::optional<int> woundedPrice,
        std::optional<int> deadPrice);

    // What follows an area in a field run once the party has walked on.
    enum class NextStep {
        ReportLoss,  // no member alive: the stage is reported lost
        ReportClear, // the boss area won: the stage is reported cleared
        AutoMove,    // the auto-walk chooses the next step
        ShowArrows,  // the player chooses it
    };
    static NextStep NextStepAfter(const platform::Json& tally, Common::FIELD_OBJECT_TYPE type, bool autoWalk);
    // Whether any member's status is alive.
    static bool AnyAlive(const platform::Json& tally);

    // The end banner of a field run: "Perfect Clear" in (0, 255, 234) for a clear at a rate of
    // 1 or more, "Field Clear" in white below, "You Lose" in (0, 255, 234) for a loss.
    static Caption EndCaption(bool isClear, double completeRate);
    // The bonus code the clear banner shows: the stone below a rate of 1, the chest from 1 up;
    // nothing when both are empty, or the one to show is empty or not a decimal code.
    static std::optional<int> BannerCode(double completeRate, std::string_view chestCode, std::string_view stoneCode);

    // A resurrection answer's "justMe": the JSON true, or a number other than 0.
    static bool JustMe(const platform::Json& value);
};

} // namespace velmora
