/*
 * Keeps a fixed set of monster rows that Awake creates once and SetMonsterInfo reuses for each
 * fight. Awake has to come first: until then the list is empty and filling it does nothing.
 */
#include "battle/wgBattleMonsterInfoList.h"

#include "battle/wgBattleInfoListNode.h"
#include "foundation/PrefabLoader.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgBattleMonsterInfoList)

void wgBattleMonsterInfoList::Awake()
{
    auto prefab = PrefabLoader::GetPrefab("wgMonsterInfoListNode");
    if (!prefab) {
        platform::Log::Error("wgBattleMonsterInfoList: no monster row template \"wgMonsterInfoListNode\"");
        return;
    }
    for (int i = 0; i < kRowCount; ++i)
        lstMonsterInfo.emplace_back(prefab->InstantiateAs<wgBattleInfoListNode>(&transform()));
}

void wgBattleMonsterInfoList::SetMonsterInfo(const platform::Json& monsters)
{
    // Anything other than an array counts as no monsters and hides the rows. With four rows, two
    // entries fill rows 0 and 1 and hide 2 and 3, while a fifth entry would be ignored.
    const int count = monsters.IsArray() ? static_cast<int>(monsters.Size()) : 0;
    for (int i = 0; i < static_cast<int>(lstMonsterInfo.size()); ++i) {
        wgBattleInfoListNode* row = lstMonsterInfo[i].Get();
        if (!row)
            continue;
        if (i < count)
            row->SetMonsterInfo(monsters[i]);
        row->gameObject().SetActive(i < count);
    }
}

wgBattleInfoListNode* wgBattleMonsterInfoList::GetMonsterInfoNode(int nIdx) const
{
    if (nIdx < 0 || nIdx >= static_cast<int>(lstMonsterInfo.size()))
        return nullptr;
    return lstMonsterInfo[nIdx].Get();
}

} // namespace velmora
