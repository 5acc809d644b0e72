/*
 * Builds one HUD row for each party entry from a shared template and hands the rows out again by
 * index. A row's index is its place among the successful adds, so the caller has to add the party
 * in slot order for slot numbers to work.
 */
#include "battle/wgBattleHeroInfoList.h"

#include "battle/wgBattleInfoListNode.h"
#include "foundation/PrefabLoader.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Template.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgBattleHeroInfoList)

void wgBattleHeroInfoList::AddHeroInfoNode(const platform::Json& partyInfo)
{
    auto prefab = PrefabLoader::GetPrefab("wgHeroInfoListNode");
    wgBattleInfoListNode* node = prefab ? prefab->InstantiateAs<wgBattleInfoListNode>(&transform()) : nullptr;
    if (!node) {
        platform::Log::Error("wgBattleHeroInfoList: no hero row template \"wgHeroInfoListNode\"");
        return;
    }
    node->SetHeroInfo(partyInfo);
    lstHeroInfoNode.emplace_back(node);
}

wgBattleInfoListNode* wgBattleHeroInfoList::GetHeroInfoNode(int nIdx) const
{
    if (nIdx < 0 || nIdx >= static_cast<int>(lstHeroInfoNode.size()))
        return nullptr;
    return lstHeroInfoNode[nIdx].Get();
}

} // namespace velmora
