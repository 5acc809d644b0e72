/*
 * Turns a gear record into the text of its main value. Factor combines level and enchant level,
 * Scaled applies the result to one base value, and Of picks which values to show and joins them.
 * The factor is passed into Of, so a caller can show the same record under different levels.
 */
#include "heroes/ItemMainValue.h"

#include "foundation/ScriptManager.h"
#include "platform/Localization.h"

#include <cfloat>
#include <cmath>

namespace velmora {

// Wider intermediates would round the sums and products differently from the rule.
static_assert(FLT_EVAL_METHOD == 0, "single-precision arithmetic must round every step to float");

using platform::Json;

float ItemMainValue::LevelPart(int64_t level)
{
    const float share = static_cast<float>(level) * 0.01f;
    return share + 1.0f;
}

float ItemMainValue::Factor(int64_t level, int64_t enchant)
{
    return LevelPart(level) * ScriptManager::Instance()->GetEnchantEffect(static_cast<int>(enchant));
}

int64_t ItemMainValue::Scaled(float factor, int64_t base)
{
    const float scaled = factor * static_cast<float>(base);
    // Floor comes before the cast because the cast alone would cut a negative value towards zero
    // instead of down.
    return static_cast<int64_t>(std::floor(scaled));
}

std::optional<ItemMainValue> ItemMainValue::Of(const Json& record, float factor)
{
    const auto scaled = [&](const char* member) { return std::to_string(Scaled(factor, record[member].AsLong())); };
    const auto range = [&](const char* low, const char* high, const char* term) {
        return ItemMainValue { scaled(low) + "~" + scaled(high), platform::Localization::Get(term) };
    };
    // The upper end decides, so a range whose lower end is 0 still shows. With a factor of 1.5, 44
    // and 66 give "66~99".
    if (record["maxPDMG"].AsLong() >= 1)
        return range("minPDMG", "maxPDMG", "P.ATK");
    if (record["maxMDMG"].AsLong() >= 1)
        return range("minMDMG", "maxMDMG", "M.ATK");
    if (record["PDEF"].AsLong() >= 1) {
        ItemMainValue shown { scaled("PDEF"), platform::Localization::Get("P.DEF") };
        // Both texts grow together to keep value and type in the same order. With a factor of 1.5,
        // defences of 8 and 3 give "12/4", as 4.5 is cut to 4.
        if (record["MDEF"].AsLong() >= 1) {
            shown.value += "/" + scaled("MDEF");
            shown.type += "/" + platform::Localization::Get("M.DEF");
        }
        return shown;
    }
    if (record["MDEF"].AsLong() >= 1)
        return ItemMainValue { scaled("MDEF"), platform::Localization::Get("M.DEF") };
    return std::nullopt;
}

} // namespace velmora
