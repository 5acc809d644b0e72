/*
 * Checks the rules that read an item's nature out of its numbers: the group gives slot, parts
 * term, hands and class, the code gives the kind, and a whole record decides the shine. Each test
 * calls static functions of ItemRecord with literal inputs, mostly from tables, so no fixture is
 * needed and no case depends on an earlier one. Many inputs sit on the edge of a range or just
 * past it.
 */
#include "foundation/ItemRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using platform::Json;
using Slot = Common::GEAR_SLOT;

struct GroupCase {
    int group;
    Slot slot;
    const char* parts; // "" for none
    bool twoHanded;
    bool offHand;
};

TEST(ItemRecord, EachGroupHasItsSlotPartsAndHands)
{
    // Neighbouring groups can differ: 111 and 112 are one-handed, but 113 is a bow that takes both
    // hands. Group 410 has a slot and no parts term. Groups 501, 124 and 0 match no slot and give
    // GEAR_PART_END, an empty term and neither hand flag.
    const GroupCase cases[] = {
        { 111, Slot::GEAR_PART_WEAPON_1, "item_oneHand", false, false },
        { 112, Slot::GEAR_PART_WEAPON_1, "item_oneHand", false, false },
        { 113, Slot::GEAR_PART_WEAPON_1, "item_bow", true, false },
        { 121, Slot::GEAR_PART_WEAPON_1, "item_twoHand", true, false },
        { 122, Slot::GEAR_PART_WEAPON_1, "item_twoHand", true, false },
        { 123, Slot::GEAR_PART_WEAPON_1, "item_clow", true, false },
        { 131, Slot::GEAR_PART_WEAPON_2, "item_shield", false, true },
        { 132, Slot::GEAR_PART_WEAPON_2, "item_artifact", false, true },
        { 211, Slot::GEAR_PART_HELM, "item_halm", false, false },
        { 213, Slot::GEAR_PART_HELM, "item_halm", false, false },
        { 222, Slot::GEAR_PART_ARMOR, "item_armor", false, false },
        { 233, Slot::GEAR_PART_PANTS, "item_pantsArmor", false, false },
        { 241, Slot::GEAR_PART_BOOTS, "item_bootsArmor", false, false },
        { 310, Slot::GEAR_PART_EARRING, "item_earring", false, false },
        { 320, Slot::GEAR_PART_NECKLACE, "item_necklace", false, false },
        { 330, Slot::GEAR_PART_RING_1, "item_ring", false, false },
        { 410, Slot::GEAR_PART_PET, "", false, false },
        { 501, Slot::GEAR_PART_END, "", false, false },
        { 124, Slot::GEAR_PART_END, "", false, false },
        { 0, Slot::GEAR_PART_END, "", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(ItemRecord::SlotOfGroup(c.group), c.slot);
        EXPECT_EQ(ItemRecord::PartsTerm(c.group), c.parts);
        EXPECT_EQ(ItemRecord::IsTwoHanded(c.group), c.twoHanded);
        EXPECT_EQ(ItemRecord::IsOffHand(c.group), c.offHand);
    }
}

TEST(ItemRecord, ClassDigitDecidesUseAndTheForbiddenMark)
{
    struct Case {
        int group;
        int heroClass;
        bool usable;
        bool forbidden;
    };
    // The last digit is set against the class: 111 suits class 1 and is forbidden to class 2.
    // Groups 310 and 330 end in 0 and bind to no class, so even class 0 may use 330. Group 501 is
    // neither usable nor forbidden, so one answer is not simply the opposite of the other.
    const Case cases[] = {
        { 111, 1, true, false }, { 111, 2, false, true }, { 212, 2, true, false }, { 213, 1, false, true },
        { 310, 3, true, false }, { 330, 0, true, false }, { 501, 2, false, false }, { 123, 3, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + " for class " + std::to_string(c.heroClass));
        EXPECT_EQ(ItemRecord::IsUsable(c.group, c.heroClass), c.usable);
        EXPECT_EQ(ItemRecord::IsForbidden(c.group, c.heroClass), c.forbidden);
    }
    // The class is the last digit of classCode, so 212 gives 2; a record without the field gives
    // 0.
    EXPECT_EQ(ItemRecord::HeroClassDigit(Json::Parse(R"({"classCode":212})").value), 2);
    EXPECT_EQ(ItemRecord::HeroClassDigit(Json()), 0);
}

TEST(ItemRecord, KindsFollowTheCodeRanges)
{
    // Stackable codes run from 300000 to 399999 with both ends included. The negative code shows
    // that the sign is not dropped before the range is checked.
    EXPECT_TRUE(ItemRecord::IsStackableCode(300000));
    EXPECT_TRUE(ItemRecord::IsStackableCode(399999));
    EXPECT_FALSE(ItemRecord::IsStackableCode(400000));
    EXPECT_TRUE(ItemRecord::IsGearCode(500000));
    EXPECT_TRUE(ItemRecord::IsPetCode(699999));
    EXPECT_FALSE(ItemRecord::IsGearCode(-500000));
    // Amounts are shown from 301001 to 309001 inclusive; 300999 and 309002 lie just outside.
    EXPECT_TRUE(ItemRecord::ShowsAmount(301001));
    EXPECT_TRUE(ItemRecord::ShowsAmount(309001));
    EXPECT_FALSE(ItemRecord::ShowsAmount(309002));
    EXPECT_FALSE(ItemRecord::ShowsAmount(300999));
}

TEST(ItemRecord, ShineNeedsOldRareGearWithARealNumber)
{
    struct Case {
        const char* record;
        bool shines;
    };
    // A record shines with a gear code, a grade of at least 3 and an id of at most 1857, given as
    // text or number. A missing grade or id means no shine, and so does an id that is not a whole
    // number or, with its twenty digits, does not fit in 64 bits.
    const Case cases[] = {
        { R"({"code":500001,"grade":3,"id":"1857"})", true },
        { R"({"code":500001,"grade":5,"id":1})", true },
        { R"({"code":500001,"grade":3,"id":"1858"})", false },
        { R"({"code":500001,"grade":2,"id":"1"})", false },
        { R"({"code":500001,"id":"1"})", false },
        { R"({"code":600001,"grade":5,"id":"1"})", false },
        { R"({"code":500001,"grade":3})", false },
        { R"({"code":500001,"grade":3,"id":"abc"})", false },
        { R"({"code":500001,"grade":3,"id":"12.5"})", false },
        { R"({"code":500001,"grade":3,"id":"99999999999999999999"})", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemRecord::Shines(Json::Parse(c.record).value), c.shines) << c.record;
}

} // namespace
} // namespace velmora
