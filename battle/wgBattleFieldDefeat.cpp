// The death step after each action, the defeat dialog, and resurrection by the server.

#include "battle/wgBattleField.h"

#include "foundation/DataManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/net/APIService.h"
#include "platform/Localization.h"
#include "platform/Log.h"

#include <algorithm>

namespace velmora {

using platform::Json;
using platform::Log;
using eTeamType = Common::eTeamType;

namespace {

// "justMe" is a flag, but the request sends it as the number 1 and a server may echo it so.
bool IsJustMe(const Json& value) { return IsTrueFlag(value) || (value.IsNumber() && value.AsDouble() != 0); }

} // namespace

wgBattleField::DeathOutcome wgBattleField::DeathStep()
{
    bool ownHeroFell = false;
    for (const stCharacter& dead : mDeadList) {
        View().FadeOut(dead.eTeam, dead.nIdx, 1.0f);
        if (dead.eTeam == eTeamType::TT_HERO && dead.nIdx == 0)
            ownHeroFell = true;
        const auto entry = std::find_if(mAtkTurn.begin(), mAtkTurn.end(),
            [&dead](const stTurn& turn) { return turn.eTeam == dead.eTeam && turn.nIdx == dead.nIdx; });
        if (entry != mAtkTurn.end())
            mAtkTurn.erase(entry);
    }
    mDeadList.clear();

    bool sides[2] = { false, false };
    for (const stTurn& turn : mAtkTurn) {
        sides[static_cast<size_t>(turn.eTeam)] = true;
        if (sides[0] && sides[1]) {
            if (!ownHeroFell)
                return DeathOutcome::GoOn;
            OpenDefeatDialog(true);
            return DeathOutcome::Defeat;
        }
    }
    // One side (or none) is left. The own hero falling in the same action as the last
    // monster still loses the fight.
    if (!ownHeroFell)
        return DeathOutcome::End;
    OpenDefeatDialog(false);
    return DeathOutcome::Defeat;
}

int wgBattleField::ResurrectionPrice(Common::CRYSTAL_CODE code) const
{
    if (const auto price = DataManager::Instance()->GetProductCP(code))
        return *price;
    Log::Warning("[wgBattleField] no crystal price of product " + std::to_string(static_cast<int>(code))
        + "; the defeat dialog asks for 0");
    return 0;
}

void wgBattleField::OpenDefeatDialog(bool ownHeroOnly)
{
    mAllDead = true;
    mWaitForResurrection = true;
    mDecideToResurrection = false;
    mResurrectionPending = false;

    const DataManager* store = DataManager::Instance();
    const platform::Ref<wgBattleField> self(this);
    BattleView::DefeatDialog dialog;
    dialog.parent = &transform();
    dialog.title = "You Lose";
    dialog.okLabel = "giveup";
    dialog.onGiveup = [self] {
        if (wgBattleField* field = self.Get())
            field->OnGiveup();
    };
    if (store->mIsDungeon) {
        dialog.kind = BattleView::DefeatDialog::Kind::Dungeon;
        dialog.text = "info_dungeon_finish";
        dialog.crystalLabel = "RETRY";
        dialog.needCP = ResurrectionPrice(Common::CRYSTAL_CODE::resurrection_dungeon) * (store->mDungeonInfo.NumRetry + 1);
    } else {
        dialog.kind = ownHeroOnly ? BattleView::DefeatDialog::Kind::OwnHero : BattleView::DefeatDialog::Kind::Party;
        dialog.text = "giveup_msg";
        dialog.crystalLabel = "resurrection";
        const int heroes = ownHeroOnly ? 1 : static_cast<int>(Side(eTeamType::TT_HERO).size());
        dialog.needCP = ResurrectionPrice(Common::CRYSTAL_CODE::resurrection_2) * heroes;
    }
    const bool justMe = dialog.kind == BattleView::DefeatDialog::Kind::OwnHero;
    dialog.onResurrection = [self, justMe] {
        if (wgBattleField* field = self.Get()) {
            if (justMe)
                field->OnResurrectionJustMe();
            else
                field->OnResurrection();
        }
    };
    View().OpenDefeatDialog(dialog);
}

void wgBattleField::OnGiveup()
{
    mAllDead = true;
    mWaitForResurrection = false;
    mDecideToResurrection = false;
    mResurrectionPending = false;
}

void wgBattleField::OnResurrection()
{
    const DataManager* store = DataManager::Instance();
    mResurrectionPending = true;
    if (store->mIsDungeon)
        APIService::DungeonResurrection(store->mDungeonInfo.DungeonId);
    else
        APIService::Resurrection(store->mFieldInfo.FieldId, true, false);
}

void wgBattleField::OnResurrectionJustMe()
{
    mResurrectionPending = true;
    APIService::Resurrection(DataManager::Instance()->mFieldInfo.FieldId, true, true);
}

void wgBattleField::OnResurrection(const std::string& cmd, const Json& json)
{
    if (!IsTrueFlag(json["result"])) {
        // Only a refusal of the open defeat dialog's own request matters here: the fight would
        // wait for ever, so once the player has read why it ends as a give-up. A walk-view
        // purchase refused between fights is the battle scene's business.
        if (mResurrectionPending && mWaitForResurrection) {
            mResurrectionPending = false;
            const std::string message = json["message"].AsString();
            Log::Info("[wgBattleField] " + cmd + " refused; the fight is given up");
            const platform::Ref<wgBattleField> self(this);
            View().OpenResurrectionRefused(&transform(),
                message.empty() ? platform::Localization::Get("resurrection_failed") : message, [self] {
                    if (wgBattleField* field = self.Get())
                        field->OnGiveup();
                });
        }
        return;
    }

    // Granted, by the defeat dialog or by the walk view between fights: either way the
    // heroes on the stage come back.
    mResurrectionPending = false;
    View().PlaySound(GameSoundManager::GameSound::snd_revive);
    const bool justMe = IsJustMe(json["justMe"]);
    std::vector<stCharacter>& heroes = Side(eTeamType::TT_HERO);
    for (size_t n = 0; n < heroes.size(); ++n) {
        if (n >= 1 && justMe)
            break;
        stCharacter record = heroes[n];
        record.Resurrection();
        Store(record);
    }
    SortTurnOrder();
    mAllDead = false;
    mWaitForResurrection = false;
    mDecideToResurrection = true;
    if (DataManager::Instance()->mIsDungeon)
        ++DataManager::Instance()->mDungeonInfo.NumRetry;
}

} // namespace velmora
