/*
 * Answers questions about an item from its numbers alone: the group gives class, slot and part
 * name, and the record gives the shine. Everything is computed from the arguments with no stored
 * state, so calls may come in any order.
 */
#include "foundation/ItemRecord.h"

namespace velmora {

using platform::Json;

int ItemRecord::HeroClassDigit(const Json& hero)
{
    // A classCode of 201 gives 2, which can be compared directly with a group's last digit.
    return hero["classCode"].AsInt() / 100;
}

bool ItemRecord::IsUsable(int group, int heroClassDigit)
{
    const int digit = ClassDigit(group);
    return digit == 0 || digit == heroClassDigit;
}

bool ItemRecord::IsForbidden(int group, int heroClassDigit)
{
    return !IsUsable(group, heroClassDigit) && group != static_cast<int>(Common::ITEM_GROUP::stone);
}

Common::GEAR_SLOT ItemRecord::SlotOfGroup(int group)
{
    using enum Common::GEAR_SLOT;
    switch (group) {
    case 111: case 112: case 113: case 121: case 122: case 123: return GEAR_PART_WEAPON_1;
    case 131: case 132: return GEAR_PART_WEAPON_2;
    case 211: case 212: case 213: return GEAR_PART_HELM;
    case 221: case 222: case 223: return GEAR_PART_ARMOR;
    case 231: case 232: case 233: return GEAR_PART_PANTS;
    case 241: case 242: case 243: return GEAR_PART_BOOTS;
    case 310: return GEAR_PART_EARRING;
    case 320: return GEAR_PART_NECKLACE;
    case 330: return GEAR_PART_RING_1;
    case 410: return GEAR_PART_PET;
    default: return GEAR_PART_END;
    }
}

std::string_view ItemRecord::PartsTerm(int group)
{
    switch (group) {
    case 111: case 112: return "item_oneHand";
    case 113: return "item_bow";
    case 121: case 122: return "item_twoHand";
    case 123: return "item_clow";
    case 131: return "item_shield";
    case 132: return "item_artifact";
    case 211: case 212: case 213: return "item_halm";
    case 221: case 222: case 223: return "item_armor";
    case 231: case 232: case 233: return "item_pantsArmor";
    case 241: case 242: case 243: return "item_bootsArmor";
    case 310: return "item_earring";
    case 320: return "item_necklace";
    case 330: return "item_ring";
    default: return {};
    }
}

bool ItemRecord::IsTwoHanded(int group)
{
    // Listed one by one because the tens digit does not decide: 113 is two-handed while 111 and
    // 112 are not.
    return group == 113 || group == 121 || group == 122 || group == 123;
}

bool ItemRecord::IsOffHand(int group)
{
    return group == 131 || group == 132;
}

bool ItemRecord::Shines(const Json& record)
{
    if (!IsGearCode(record["code"].AsLong()))
        return false;
    // An absent grade counts as normal, which is below rare, so such gear does not shine.
    const Json grade = record["grade"];
    if ((grade ? grade.AsInt() : static_cast<int>(Common::ITEM_GRADE::normal)) < static_cast<int>(Common::ITEM_GRADE::rare))
        return false;
    // The number must really be written there: a lenient read would take "abc" for 0.
    const std::optional<int64_t> id = record["id"].GetInteger();
    return id && *id <= Common::ShiningId;
}

std::optional<int64_t> ItemRecord::WornSlot(const platform::Json& entry)
{
    const platform::Json slot = entry["slot"];
    // The type is tested first, so a missing slot gives nothing instead of passing for slot 0.
    return slot.IsNumber() || slot.IsString() ? slot.GetInteger() : std::nullopt;
}

} // namespace velmora
