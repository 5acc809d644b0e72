/*
 * Turns the stage finish answer into the result panel's rows and passes the same answer on to the
 * reward dialog. SetResultInfo checks that the results cover the party and adds up the party's
 * tallies before it makes a row, because each slot is given the totals and the full results along
 * with its own hero. Party, results and chests are matched purely by index.
 */
#include "battle/wgBattleResult.h"

#include "battle/wgBattleResultSlot.h"
#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgBattleResult)

using platform::Json;

void wgBattleResult::Bind(platform::Binder& b)
{
    b.Ref("traPanelResultSlot", traPanelResultSlot);
    b.Ref("btnGoReward", btnGoReward);
}

void wgBattleResult::Awake() { platform::OnClick(btnGoReward, this, &wgBattleResult::OnClickGoReward); }

void wgBattleResult::SetResultInfo(const Json& clearData)
{
    mClearData = clearData;
    const Json results = clearData["curPartyInfo"];
    const Json chests = clearData["chestDivide"];
    // Storing the answer and showing the panel come before the checks that can return early, so
    // the way on to the reward dialog stays open even when no rows are drawn.
    gameObject().SetActive(true);

    const Json party = DataManager::Instance()->mFieldInfo.PartyInfo;
    const size_t members = party.IsArray() ? party.Size() : 0;
    // Fewer results than members would make the loops below read past the array. Extra entries are
    // accepted and left out of the sums.
    if (!results.IsArray() || results.Size() < members) {
        platform::Log::Warning("wgBattleResult: the clear answer has " + std::to_string(results.Size())
            + " result entries for a party of " + std::to_string(members) + "; no rows are drawn");
        return;
    }
    // Positions 3, 4 and 5 of an entry go to totals 0, 1 and 2. Two members with 1200 and 800 at
    // position 3 give totals[0] = 2000.
    wgBattleResultSlot::Totals totals {};
    for (size_t i = 0; i < members; ++i)
        for (size_t k = 0; k < totals.size(); ++k)
            totals[k] += static_cast<int64_t>(results[i][3 + k].AsDouble());

    auto prefab = PrefabLoader::GetPrefab("wgBattleResultSlot");
    platform::GameObject* parent = traPanelResultSlot.Get();
    if (!prefab || !parent) {
        platform::Log::Error("wgBattleResult: no row template \"wgBattleResultSlot\" or no place for the rows");
        return;
    }
    for (size_t i = 0; i < members; ++i) {
        wgBattleResultSlot* slot = prefab->InstantiateAs<wgBattleResultSlot>(&parent->transform());
        if (!slot)
            continue;
        slot->SetHero(party[i]);
        slot->SetResult(static_cast<int>(i), results, chests, totals);
    }
}

void wgBattleResult::OnClickGoReward()
{
    gameObject().SetActive(false);
    GameSoundManager::PlayButtonSound();
    PopupManager::Instance()->AddModalFieldClearReward(&transform(), mClearData);
}

} // namespace velmora
