// The battle scene's dungeon floors, its ranking panel, and the resurrection of the walk view.
#include "battle/UIBattle.h"

#include "battle/FieldWalkRules.h"
#include "foundation/DataManager.h"
#include "foundation/EffectManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "foundation/net/APIService.h"
#include "heroes/ObjHero.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

using platform::Json;
using Type = Common::FIELD_OBJECT_TYPE;

// Prepares a dungeon run once: the ranking panel takes the minimap's place and the walk view's
// resurrection button is hidden, as it serves field runs. After this the floors chain themselves:
// the answer to a floor request starts that floor, and EndEvent requests the next one.
void UIBattle::StartDungeon()
{
    DataManager* store = DataManager::Instance();
    store->mDungeonInfo.NumRetry = 0;
    platform::SetActive(btnResurrection, false);
    platform::SetActive(objMinimap, false);
    platform::SetActive(objDungeonFloors, true);
    // Both listeners are registered before the floor request at the end of this method, so the
    // answer finds its handler in place.
    mSubscriptions.Listen("/dungeon/enter/nextfloor", this, &UIBattle::OnDungeonNextFloor);
    mSubscriptions.Listen("/dungeon/finish/floor", this, &UIBattle::OnDungeonFinishFloor);
    if (imgBackground)
        imgBackground->SetSprite(ResourcesManager::GetDungeonBackground());
    platform::SetActive(imgDistantView, false);
    SetUpParty();
    GameSoundManager::Instance()->PlayMusic(GameSoundManager::GameMusic::bgm_Field);
    APIService::EnterDungeonNextFloor(store->mDungeonInfo.DungeonId);
}

void UIBattle::OnDungeonNextFloor(const std::string&, const Json& json)
{
    // A floor refused leaves the run where it stands; the player gives up from there.
    if (!AnswerSucceeded(json))
        return;
    // The floor number is read from the store and only the ranking from this answer, so the store
    // must already hold the new floor when this handler runs.
    const int floor = DataManager::Instance()->mDungeonInfo.DungeonFloor["floor"].AsInt();
    const Json ranking = json["myRanking"];
    // A ranking entry is a pair of rank and floor: [3, 12] shows "12F" and "Rank: 3". An entry
    // that is no array, or has a zero in either place, hides its row, so a short ranking leaves no
    // stale rows from the floor before.
    for (size_t k = 0; k < objFloors.size(); ++k) {
        const Json entry = ranking[k];
        const int rank = entry[0].AsInt();
        const int rankFloor = entry[1].AsInt();
        const bool shown = entry.IsArray() && rank > 0 && rankFloor > 0;
        platform::SetActive(objFloors[k], shown);
        if (!shown)
            continue;
        if (k < txtFloors.size())
            platform::SetText(txtFloors[k], std::to_string(rankFloor) + "F");
        if (k < txtRanks.size())
            platform::SetText(txtRanks[k], "Rank: " + std::to_string(rank));
    }
    platform::SetText(txtFieldName, platform::Localization::Get("dungeon"));
    platform::SetText(txtDifficulty, std::to_string(floor) + "F");
    if (imgDifficulty)
        imgDifficulty->SetSprite(ResourcesManager::GetUIIconSprite("icon140_dungeon"));

    HeroAnimation(0);
    // Puts the party back 440 reference lengths left of its start and stops any walk, before
    // Dungeon_Move sets it walking again.
    ResetWalkView(kLoneHeroStep);
    // This sequence is not awaited, so the floor's caption plays while the party is already
    // walking in.
    StartSequence(DungeonScene_FadeIn());
    EnterNextFloor();
}

// The type is set before the sequence starts because SetEvent reads it there. It also sends
// EndEvent down its monster branch and lets BattleEnd go back to the field music, which a won boss
// fight does not.
void UIBattle::EnterNextFloor()
{
    mObjectType = Type::monster_normal;
    StartSequence(Dungeon_Move());
}

// With the default appearance time this lasts 1 + 1.2 + 1 = 3.2 scaled seconds, about 2.1 real
// seconds at a time scale of 1.5.
platform::Sequence UIBattle::DungeonScene_FadeIn()
{
    EffectManager* effects = EffectManager::Instance();
    effects->FadeOutPenel(objPanelfade.Get(), 1);
    co_await platform::Wait(1);
    platform::SetActive(objDifficulty, true);
    co_await platform::Wait(mAppearanceTime);
    effects->FadeOutPenel(objDifficulty.Get(), 1);
    co_await platform::Wait(1);
}

platform::Sequence UIBattle::Dungeon_Move()
{
    HeroAnimation(1);
    SetEvent();
    co_await ArriveAndPlay();
}

// ---- Resurrection on the walk view ----

void UIBattle::ShowResurrectionCost()
{
    DataManager* store = DataManager::Instance();
    const auto cost = FieldWalkRules::ResurrectionCost(store->mFieldInfo.CurrentPartyInfo,
        store->GetProductCP(Common::CRYSTAL_CODE::resurrection_1), store->GetProductCP(Common::CRYSTAL_CODE::resurrection_2));
    // An empty cost differs from a cost of 0: empty means a needed resurrection has no price and
    // hides the button, while 0 is still written to the label.
    if (!cost) {
        // The warning depends on the button still being active, so it is logged when the button
        // goes away and not again after later fights. In a dungeon, where StartDungeon hid the
        // button, it stays silent.
        if (btnResurrection && btnResurrection->gameObject().activeSelf())
            platform::Log::Warning("UIBattle: a resurrection the party needs has no price; it is not offered");
        platform::SetActive(btnResurrection, false);
        return;
    }
    platform::SetText(txtResurrectionCost, Common::ConvertCommaNumber(*cost));
}

void UIBattle::OnClickResurrection()
{
    GameSoundManager::PlayButtonSound();
    DataManager* store = DataManager::Instance();
    if (store->mIsDungeon)
        return;
    // The price is worked out again from the party's present state instead of being taken from the
    // label.
    const auto cost = FieldWalkRules::ResurrectionCost(store->mFieldInfo.CurrentPartyInfo,
        store->GetProductCP(Common::CRYSTAL_CODE::resurrection_1), store->GetProductCP(Common::CRYSTAL_CODE::resurrection_2));
    if (!cost || *cost == 0)
        return;
    // A balance equal to the price is enough: 50 crystals pay for a cost of 50. One below it opens
    // the crystal dialog and sends no request.
    if (store->UserInfo["crystal"].AsDouble() >= static_cast<double>(*cost))
        APIService::Resurrection(store->mFieldInfo.FieldId, false, false);
    else
        PopupManager::Instance()->AddModalNoCrystal(&transform());
}

void UIBattle::OnResurrection(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    GameSoundManager::Instance()->PlaySFX(GameSoundManager::GameSound::snd_revive);
    DataManager* store = DataManager::Instance();
    const bool justMe = FieldWalkRules::JustMe(json["justMe"]);
    for (int i = 0; i < mHeroCount; ++i) {
        if (justMe && i > 0)
            break;
        // SetBattleHP makes a member with HP alive, so a fallen one stands up at full HP.
        platform::SetActive(mObjHero[static_cast<size_t>(i)], true);
        // The HP is stored before ShowHp, which reads it back from the store to fill the bar.
        store->SetBattleHP(i, MaxHp(i));
        ShowHp(i);
        PlaySkill(i, kSkillHeal);
    }
    // The party's state has just changed, so the price for the next resurrection is worked out
    // anew.
    ShowResurrectionCost();
}

} // namespace velmora
