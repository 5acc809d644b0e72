#pragma once

#include "platform/Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

// The main value of a piece of gear (its damage range or its defences) scaled by its level
// and enchant level, as the detail body and the enchant preview show it.
//
// Everything is single precision, in this order: the level times 0.01, plus 1 (the level
// part), times the enchant effect (the factor); each value shown is the factor times the base
// value, cut down to the next lower whole number. The order and the roundings are the rule:
// level 30 shows 90 as 116, not 117, and level 33 shows 1000 as 1329. The project builds
// without fused multiply-add, which would round level 33's sum once instead of twice.
struct ItemMainValue {
    std::string value; // "66~99", "12/4", "40"
    std::string type;  // the localised "P.ATK", "M.ATK", "P.DEF", "M.DEF" or "P.DEF/M.DEF"

    // level * 0.01 + 1.
    static float LevelPart(int64_t level);
    // The level part times the "effect" of the enchant table's row of that enchant level
    // (1 when the row is missing).
    static float Factor(int64_t level, int64_t enchant);
    // The factor times the base, cut down to a whole number.
    static int64_t Scaled(float factor, int64_t base);
    // The record's main value under the factor, by the first rule that holds: "maxPDMG" of
    // 1 or more (the physical range), "maxMDMG" (the magic range), "PDEF" (with "/" and
    // "MDEF" when that is 1 or more too), "MDEF"; nothing when none holds.
    static std::optional<ItemMainValue> Of(const platform::Json& record, float factor);
};

} // namespace velmora
