/*
 * Turns chest codes into reward icons. Count tallies a list by kind through the chest rows, and
 * AddCounted passes each non-zero tally to Add, which builds the icon. A tally index plus
 * kFirstChest is the chest code again, so both directions rely on the twelve codes being
 * consecutive.
 */
#include "foundation/ChestIcons.h"

#include "foundation/PrefabLoader.h"
#include "foundation/ScriptManager.h"
#include "foundation/wgChest.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"

#include <string>

namespace velmora {

int ChestIcons::RowCode(int chestCode, std::string_view owner)
{
    const int code = ScriptManager::Instance()->GetChestInfo(chestCode)["code"].AsInt();
    if (code == 0)
        platform::Log::Warning(std::string(owner) + ": no chest row for code " + std::to_string(chestCode));
    return code;
}

ChestIcons::Counts ChestIcons::Count(const platform::Json& chestCodes, std::string_view owner)
{
    Counts counts {};
    if (!chestCodes.IsArray())
        return counts;
    for (const platform::Json& code : chestCodes.Items()) {
        const int row = ScriptManager::Instance()->GetChestInfo(code.AsInt())["code"].AsInt();
        // The code in the row decides the kind, not the one in the list: row 301004 gives index 3.
        // Row codes 0 and 301013 fall outside 0 to 11 and must be dropped before they index the
        // array.
        const int index = row - kFirstChest;
        if (index < 0 || index >= kKinds) {
            platform::Log::Warning(std::string(owner) + ": chest " + code.AsString()
                + " has no chest row of 301001 to 301012");
            continue;
        }
        ++counts[static_cast<size_t>(index)];
    }
    return counts;
}

wgChest* ChestIcons::Add(platform::Transform& parent, Common::CHEST_CODE chestCode, int count)
{
    auto prefab = PrefabLoader::GetPrefab("wgChest");
    wgChest* icon = prefab ? prefab->InstantiateAs<wgChest>(&parent) : nullptr;
    // Covers a missing template as well as an instantiation that yields no wgChest.
    if (!icon)
        return nullptr;
    icon->transform().SetLocalScale({ 1, 1, 1 });
    icon->SetChestSprite(chestCode, count);
    return icon;
}

void ChestIcons::AddCounted(platform::Transform& parent, const Counts& counts)
{
    for (int i = 0; i < kKinds; ++i)
        if (counts[static_cast<size_t>(i)] > 0)
            Add(parent, static_cast<Common::CHEST_CODE>(kFirstChest + i), counts[static_cast<size_t>(i)]);
}

} // namespace velmora
