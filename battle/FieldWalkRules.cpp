/*
 * Decides the outcomes of the battle scene's walk as pure functions: results depend on the
 * arguments alone, and no state is kept between calls. The party questions read the tally row by
 * row through Cell and Alive, so both rest on the column order of a row. The banner functions
 * split on the same completion rate of 1, which keeps caption and bonus code in step.
 */
#include "battle/FieldWalkRules.h"

#include <charconv>

namespace velmora {

using platform::Color;
using platform::Json;
using Type = Common::FIELD_OBJECT_TYPE;

namespace {

constexpr Color kRed = Color::FromBytes(252, 0, 5);
constexpr Color kClearBlue = Color::FromBytes(0, 255, 234);

int64_t Cell(const Json& row, size_t position) { return static_cast<int64_t>(row[position].AsDouble()); }

// Column 2 is the status; a status other than live counts as dead, both for the price and for the
// loss test.
bool Alive(const Json& row) { return Cell(row, 2) == static_cast<int64_t>(Common::HERO_STATUS::live); }

} // namespace

FieldWalkRules::Caption FieldWalkRules::CaptionOf(Type type)
{
    switch (type) {
    case Type::shrine_attack: return { "Attack Shrine", kRed };
    case Type::shrine_defence: return { "Defense Shrine", Color::FromBytes(0, 195, 255) };
    case Type::shrine_healing: return { "Healing Shrine", Color::FromBytes(57, 248, 74) };
    case Type::monster_normal: return { "Monster Battle", Color::White() };
    case Type::monster_rare: return { "Rare Monster Battle", kRed };
    case Type::monster_boss: return { "GATE KEEPER", kRed };
    case Type::barrel: return { "BARREL", Color::White() };
    default: return { "", Color::White() };
    }
}

int64_t FieldWalkRules::HealGain(int64_t maxHp, int64_t hp, float rate)
{
    // Truncation drops the fraction: 7 max HP at 0.5 gives 3, not 4.
    int64_t gain = static_cast<int64_t>(static_cast<float>(maxHp) * rate);
    // With 1000 max HP, 900 HP and a rate of 0.25 the share is 250, but only the missing 100 is
    // given. HP already above the maximum makes the difference negative, which the return turns
    // into 0.
    if (hp + gain >= maxHp)
        gain = maxHp - hp;
    return gain < 0 ? 0 : gain;
}

std::optional<int64_t> FieldWalkRules::ResurrectionCost(const Json& tally, std::optional<int> woundedPrice,
    std::optional<int> deadPrice)
{
    // With prices 10 and 30, a party of one wounded, one dead and one unhurt member costs 10 + 30
    // = 40. An unhurt or empty party costs 0, which is a valid price and differs from nullopt.
    int64_t cost = 0;
    for (const Json& row : tally.Items()) {
        std::optional<int> price;
        if (!Alive(row))
            price = deadPrice;
        else if (Cell(row, 1) < Cell(row, 0))
            price = woundedPrice;
        else
            continue;
        // Tested only after a row has chosen its price, so a missing price that no member needs
        // does not void the total.
        if (!price)
            return std::nullopt;
        cost += *price;
    }
    return cost;
}

bool FieldWalkRules::AnyAlive(const Json& tally)
{
    // An empty tally has no living member, so NextStepAfter reports it as a loss.
    for (const Json& row : tally.Items())
        if (Alive(row))
            return true;
    return false;
}

FieldWalkRules::NextStep FieldWalkRules::NextStepAfter(const Json& tally, Type type, bool autoWalk)
{
    // The loss test comes before the boss test: a party that fell in the boss area must not be
    // reported as a clear.
    if (!AnyAlive(tally))
        return NextStep::ReportLoss;
    if (type == Type::monster_boss)
        return NextStep::ReportClear;
    return autoWalk ? NextStep::AutoMove : NextStep::ShowArrows;
}

FieldWalkRules::Caption FieldWalkRules::EndCaption(bool isClear, double completeRate)
{
    if (!isClear)
        return { "You Lose", kClearBlue };
    return completeRate >= 1 ? Caption { "Perfect Clear", kClearBlue } : Caption { "Field Clear", Color::White() };
}

std::optional<int> FieldWalkRules::BannerCode(double completeRate, std::string_view chestCode, std::string_view stoneCode)
{
    const std::string_view shown = completeRate < 1 ? stoneCode : chestCode;
    int code = 0;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), code);
    // The whole text must be one positive number that fits an int: "12a" stops early at the
    // letter, "0" and "-5" fail the sign test, and an overflow sets the error.
    if (shown.empty() || error != std::errc() || end != shown.data() + shown.size() || code <= 0)
        return std::nullopt;
    return code;
}

bool FieldWalkRules::JustMe(const Json& value)
{
    if (value.IsBool())
        return value.AsBool();
    // Values of other types, such as the string "true", count as false.
    return value.IsNumber() && value.AsDouble() != 0;
}

} // namespace velmora
