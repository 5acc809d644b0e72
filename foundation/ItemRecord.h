#pragma once

#include "foundation/Common.h"
#include "platform/Json.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// The rules of the server's item record that need no widget, written once for the store, the
// popup manager and every screen that draws an item:
//   - the kind of a code (its hundred-thousands: 3 stackables, 5 gear, 6 pets);
//   - the class digit of a group (its last digit: 1 fighter, 2 mage, 3 rogue, 0 any class) and
//     whether a hero of a class line may use it;
//   - the gear slot and the parts term of a group, and the two-handed weapons;
//   - the shine of old rare gear.
class ItemRecord {
public:
    static constexpr int kKindStackable = 3;
    static constexpr int kKindGear = 5;
    static constexpr int kKindPet = 6;
    // The stackables whose cell shows their stack count instead of a level.
    static constexpr int64_t kFirstCountedCode = 301001;
    static constexpr int64_t kLastCountedCode = 309001;

    // The kind of an item code: the code divided by 100000 (3, 5 or 6 for the kinds the
    // game knows; anything else for none of them).
    static int64_t KindOfCode(int64_t code) { return code / 100000; }
    static bool IsStackableCode(int64_t code) { return KindOfCode(code) == kKindStackable; }
    static bool IsGearCode(int64_t code) { return KindOfCode(code) == kKindGear; }
    static bool IsPetCode(int64_t code) { return KindOfCode(code) == kKindPet; }
    // Chests, eggs, stones and crystals: their cell shows the stack count.
    static bool ShowsAmount(int64_t code) { return code >= kFirstCountedCode && code <= kLastCountedCode; }

    // The class digit of a group: its last digit.
    static int ClassDigit(int group) { return group % 10; }
    // The class line of a hero record: its "classCode" divided by 100 (1, 2 or 3).
    static int HeroClassDigit(const platform::Json& hero);
    // Whether a hero of the class line may use an item of the group: the group's class digit
    // is 0 (any class) or the hero's own.
    static bool IsUsable(int group, int heroClassDigit);
    // Whether an item cell marks the group as forbidden for the hero: not usable, and not a
    // stone (whose last digit is no class).
    static bool IsForbidden(int group, int heroClassDigit);

    // The gear slot an item of the group goes into: weapons 0, off-hands 1, helm 2 up to the
    // necklace 7, rings the first ring slot (8; the second, 9, takes a ring too), pets 10.
    // Stones and any other group go into no slot (GEAR_PART_END).
    static Common::GEAR_SLOT SlotOfGroup(int group);
    // The slot index of an "equippedGears" entry of a hero record: its "slot" as a whole number
    // or as the text of one; nothing for any other value.
    static std::optional<int64_t> WornSlot(const platform::Json& entry);
    // The localisation term that names the group's part ("item_oneHand", "item_halm", ...);
    // empty for a group without one (pets, stones, any other).
    static std::string_view PartsTerm(int group);
    // The bow, the two-handed swords and staffs and the claw: never worn with an off-hand.
    static bool IsTwoHanded(int group);
    // The shield and the artifact: the off-hand slot's groups.
    static bool IsOffHand(int group);

    // Whether a record's gear shines: a gear code, a grade ("grade", 1 when absent) of rare or
    // above, and an "id" whose decimal number is at most Common::ShiningId. An "id" that is
    // absent, not a decimal integer or out of range gives no shine.
    static bool Shines(const platform::Json& record);
};

} // namespace velmora
