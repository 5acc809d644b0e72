/*
 * Turns one stat of a hero record into an icon, a title and a value text. RowOf is the single
 * table behind all three: it maps the stat to its title term and ability keys, and a stat it does
 * not know stops the drawing. SetHeroInfo stores the record and calls Refresh, which sets the
 * title and then formats the value through ValueText.
 */
#include "heroes/wgHeroStat.h"

#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <optional>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgHeroStat)

using platform::Json;
using Stat = Common::HERO_STAT_TYPE;

namespace {

// What a stat row reads: its title term and one ability key, or two for an attack's range.
struct StatRow {
    // The views point at string literals, so a row returned by value never dangles.
    std::string_view term;
    std::string_view key;
    std::string_view maxKey; // empty for a single value
};

std::optional<StatRow> RowOf(Stat type)
{
    switch (type) {
    // The minimum's key comes first although it is the higher number: "7" at 1200 and "6" at 1500
    // read "1,200 ~ 1,500".
    case Stat::PATK: return StatRow { "P.ATK", "7", "6" };
    case Stat::MATK: return StatRow { "M.ATK", "11", "10" };
    case Stat::PDEF: return StatRow { "P.DEF", "9", {} };
    case Stat::MDEF: return StatRow { "M.DEF", "13", {} };
    case Stat::STR: return StatRow { "STR", "2", {} };
    case Stat::INT: return StatRow { "INT", "3", {} };
    case Stat::DEX: return StatRow { "DEX", "4", {} };
    case Stat::LUK: return StatRow { "LUK", "5", {} };
    case Stat::HIT: return StatRow { "HIT", "16", {} };
    case Stat::AVD: return StatRow { "AVD", "15", {} };
    case Stat::CRI: return StatRow { "CRI", "14", {} };
    case Stat::BLK: return StatRow { "BLK", "17", {} };
    case Stat::HP: return StatRow { "ability_1", "1", {} };
    }
    // Reached for a value without a case above; callers must test the result before using it.
    return std::nullopt;
}

// Abilities are whole numbers on the page: a fraction is cut off.
std::string Ability(const Json& abilities, std::string_view key)
{
    return Common::ConvertCommaNumber(abilities[key].AsLong());
}

} // namespace

void wgHeroStat::Bind(platform::Binder& b)
{
    b.Ref("txtStatName", txtStatName);
    b.Ref("txtStatValue", txtStatValue);
    b.Ref("imgStat", imgStat);
    // A new stat needs its name here and a case in RowOf, or a template cannot choose it or its
    // row stays undrawn.
    b.Enum("statType", statType,
        { { "PATK", Stat::PATK }, { "MATK", Stat::MATK }, { "PDEF", Stat::PDEF }, { "MDEF", Stat::MDEF },
            { "STR", Stat::STR }, { "INT", Stat::INT }, { "DEX", Stat::DEX }, { "LUK", Stat::LUK },
            { "HIT", Stat::HIT }, { "AVD", Stat::AVD }, { "CRI", Stat::CRI }, { "BLK", Stat::BLK },
            { "HP", Stat::HP } });
}

void wgHeroStat::SetHeroInfo(Json heroInfo)
{
    mHeroInfo = std::move(heroInfo);
    Refresh();
}

void wgHeroStat::SetStatTitle()
{
    const std::optional<StatRow> row = RowOf(statType);
    if (!row)
        return;
    if (platform::Image* icon = imgStat.Get())
        icon->SetSprite(ResourcesManager::GetHeroStatSprite(statType));
    platform::SetText(txtStatName, platform::Localization::Get(row->term));
}

std::string wgHeroStat::ValueText(Stat type, const Json& abilities)
{
    const std::optional<StatRow> row = RowOf(type);
    if (!row)
        return {};
    if (row->maxKey.empty())
        return Ability(abilities, row->key);
    return Ability(abilities, row->key) + " ~ " + Ability(abilities, row->maxKey);
}

void wgHeroStat::Refresh()
{
    // Tested before the value is written, since ValueText would return an empty string and wipe
    // the text already there.
    if (!RowOf(statType))
        return;
    SetStatTitle();
    platform::SetText(txtStatValue, ValueText(statType, mHeroInfo["abilities"]));
}

} // namespace velmora
