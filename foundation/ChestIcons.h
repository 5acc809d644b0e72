#pragma once

#include "foundation/Common.h"
#include "platform/Json.h"

#include <array>
#include <string_view>

namespace velmora::platform {
class Transform;
}

namespace velmora {

class wgChest;

// The chest icons of the reward lists (the battle's result rows and clear dialog, the
// mercenary and dungeon reward dialogs): chest codes read through their chest rows, counted
// per kind, and shown as "wgChest" icons.
class ChestIcons {
public:
    // The first chest code and the number of chest kinds counted (301001 to 301012).
    static constexpr int kFirstChest = static_cast<int>(Common::CHEST_CODE::chest_wood_1);
    static constexpr int kKinds = 12;
    using Counts = std::array<int, kKinds>;

    // The "code" of the code's chest row; 0, logged under `owner`, when it has none.
    static int RowCode(int chestCode, std::string_view owner);
    // Chests per kind (index 0 for 301001 up to 11 for 301012) of a list of chest codes, by
    // their chest rows. A code whose row is missing or names no such chest is logged under
    // `owner` and skipped; anything but a list counts nothing.
    static Counts Count(const platform::Json& chestCodes, std::string_view owner);
    // One icon of the code and count, last under `parent` at scale 1; null when the icon's
    // template is missing.
    static wgChest* Add(platform::Transform& parent, Common::CHEST_CODE chestCode, int count);
    // One icon per kind counted, in code order, each with its count.
    static void AddCounted(platform::Transform& parent, const Counts& counts);
};

} // namespace velmora
