// The battle scene's area events and fights: what an area shows, its arrival and departure
// effects, the stage's fight and its report, and what comes after.
#include "battle/UIBattle.h"

#include "battle/FieldWalkRules.h"
#include "battle/ObjMonster.h"
#include "battle/ObjSkill.h"
#include "battle/wgAutoField.h"
#include "battle/wgBattle.h"
#include "battle/wgBattleHeroInfoList.h"
#include "battle/wgBattleInfoListNode.h"
#include "battle/wgBattleInventory.h"
#include "foundation/DataManager.h"
#include "foundation/EffectManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/ResourcesManager.h"
#include "foundation/net/APIService.h"
#include "heroes/ObjHero.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/SkeletonGraphic.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/UiGlue.h"

namespace velmora {

using platform::GameObject;
using platform::Json;
using Type = Common::FIELD_OBJECT_TYPE;

namespace {

bool IsMonster(Type type) { return type == Type::monster_normal || type == Type::monster_rare || type == Type::monster_boss; }

bool IsShrine(Type type) { return type == Type::shrine_attack || type == Type::shrine_defence || type == Type::shrine_healing; }

// Reads one number of a party tally row by position: 1 is the HP and 2 the status.
int64_t Cell(const Json& row, size_t position) { return static_cast<int64_t>(row[position].AsDouble()); }

// True for the dead status alone. BattleEnd uses the other test, hiding whoever is not live.
bool IsDead(const Json& row) { return Cell(row, 2) == static_cast<int64_t>(Common::HERO_STATUS::dead); }

} // namespace

// Gives an empty array when the floor or area has no monster list, so callers can ask for its size
// without checking the type first.
Json UIBattle::AreaMonsters() const
{
    const DataManager* store = DataManager::Instance();
    const Json monsters = store->mIsDungeon ? store->mDungeonInfo.DungeonFloor["monsters"]
                                            : store->GetCurrentAreaInfo()["params"]["monsters"];
    return monsters.IsArray() ? monsters : Json::Array();
}

// The maximum comes from PartyInfo, while the current HP and status come from CurrentPartyInfo.
// Both are indexed by member, so their order must match.
int64_t UIBattle::MaxHp(int i) const
{
    return static_cast<int64_t>(
        DataManager::Instance()->mFieldInfo.PartyInfo[static_cast<size_t>(i)]["abilities"]["1"].AsDouble());
}

// Reads the HP from the store at the time of the call, so a change must go through SetBattleHP
// first. Without a list or a row for the member nothing happens.
void UIBattle::ShowHp(int i)
{
    const Json row = DataManager::Instance()->mFieldInfo.CurrentPartyInfo[static_cast<size_t>(i)];
    if (wgBattleHeroInfoList* list = heroInfoList.Get())
        if (wgBattleInfoListNode* node = list->GetHeroInfoNode(i))
            node->SetGuage(static_cast<float>(Cell(row, 1)), static_cast<float>(MaxHp(i)));
}

// An index past the figures, an empty figure or a missing "objSkill" child simply plays nothing,
// so callers need no checks of their own.
void UIBattle::PlaySkill(int i, int skillCode)
{
    ObjHero* hero = i < static_cast<int>(mObjHero.size()) ? mObjHero[static_cast<size_t>(i)].Get() : nullptr;
    platform::Transform* child = hero ? hero->transform().Find("objSkill") : nullptr;
    if (!child)
        return;
    if (auto* skill = child->gameObject().GetComponent<ObjSkill>())
        skill->Play(skillCode, 1, 0);
}

// Prepares the picture, caption and figure for mObjectType, which must be set beforehand. It does
// not switch objEvent itself on; StartEvent does that once the party has arrived.
void UIBattle::SetEvent()
{
    const platform::Sprite* icon = ResourcesManager::GetEventIconSprite(mObjectType);
    if (IsShrine(mObjectType)) {
        platform::SetActive(objShrine, true);
        if (platform::Transform* shrineIcon = objShrine ? objShrine->transform().Find("imgShrineIcon") : nullptr)
            if (auto* image = shrineIcon->gameObject().GetComponent<platform::Image>())
                image->SetSprite(icon);
    } else if (IsMonster(mObjectType)) {
        const Json monsters = AreaMonsters();
        if (ObjMonster* monster = mMonster.Get()) {
            // One figure stands for the whole group, so only the first monster's code is used.
            // With an empty list the figure keeps its previous look but is still shown.
            if (monsters.Size() > 0)
                monster->SetMonster(monsters[0]["code"].AsInt(), false);
            monster->gameObject().SetActive(true);
        }
    } else if (mObjectType == Type::barrel) {
        if (platform::SkeletonGraphic* barrel = objBarrel.Get()) {
            barrel->gameObject().SetActive(true);
            barrel->SetSkeletonData(barrel->skeletonData());
        }
    }
    if (GameObject* event = objEvent.Get()) {
        if (platform::Transform* image = event->transform().Find("imgEvent")) {
            image->gameObject().SetActive(true);
            if (auto* picture = image->gameObject().GetComponent<platform::Image>())
                picture->SetSprite(icon);
        }
        if (platform::Transform* label = event->transform().Find("txtEvent"))
            if (auto* text = label->gameObject().GetComponent<platform::Text>()) {
                const FieldWalkRules::Caption caption = FieldWalkRules::CaptionOf(mObjectType);
                // A type without a term gets an empty text instead of a lookup, which also clears
                // the caption left by the area before.
                text->SetText(caption.term.empty() ? std::string() : platform::Localization::Get(caption.term));
                text->SetColor(caption.color);
            }
    }
}

// Plays what happens on arrival. Shrines act on the living members, monsters and barrels only show
// their caption here, and other types hide it and end after one frame. The results of fights and
// barrels follow in EndEvent.
platform::Sequence UIBattle::StartEvent()
{
    DataManager* store = DataManager::Instance();
    if (IsShrine(mObjectType)) {
        platform::SetActive(objEvent, true);
        const Json tally = store->mFieldInfo.CurrentPartyInfo;
        for (int i = 0; i < mHeroCount; ++i) {
            const Json row = tally[static_cast<size_t>(i)];
            if (IsDead(row))
                continue;
            if (mObjectType == Type::shrine_attack) {
                // The buff is one value for the whole party, so setting it again for each living
                // member changes nothing. If nobody lives, it is left as it was.
                store->mFieldInfo.NextBuff = Type::shrine_attack;
                PlaySkill(i, kSkillAttack);
            } else if (mObjectType == Type::shrine_defence) {
                store->mFieldInfo.NextBuff = Type::shrine_defence;
                PlaySkill(i, kSkillDefence);
            } else {
                const int64_t hp = Cell(row, 1);
                // The healing shrine passes a share of 0.3 to HealGain; the heal between dungeon
                // floors in EndEvent passes 0.1. The gain is added to the current HP, and the sum
                // is stored.
                store->SetBattleHP(i, hp + FieldWalkRules::HealGain(MaxHp(i), hp, 0.3f));
                ShowHp(i);
                PlaySkill(i, kSkillHeal);
            }
        }
        co_await platform::Wait(mAppearanceTime);
    } else if (IsMonster(mObjectType) || mObjectType == Type::barrel) {
        platform::SetActive(objEvent, true);
        co_await platform::Wait(1.2);
    } else {
        platform::SetActive(objEvent, false);
        co_await platform::NextFrame();
        co_return;
    }
    // The fade is started but not waited for: the sequence ends one frame later, so the caption is
    // still fading while the next step begins.
    EffectManager::Instance()->FadeOutPenel(objEvent.Get(), mFadeTime);
    co_await platform::NextFrame();
}

// Swaps the ranking panel for the minimap in dungeon runs too, although StartDungeon hid the
// minimap; BattleEnd swaps them back. The stage is activated last, after the panels and the music
// are set.
void UIBattle::BattleStart()
{
    platform::SetActive(objMinimap, true);
    platform::SetActive(objDungeonFloors, false);
    GameSoundManager::Instance()->PlayMusic(GameSoundManager::GameMusic::bgm_Battle);
    if (wgBattle* stage = mBattle.Get())
        stage->gameObject().SetActive(true);
}

// Closes the fight on the client and reports it. Nothing moves on from here: the answer reaches
// OnFinishBattle, directly or through OnDungeonFinishFloor, and that starts EndEvent.
void UIBattle::BattleEnd()
{
    DataManager* store = DataManager::Instance();
    const Json tally = store->mFieldInfo.CurrentPartyInfo;
    // A member that is not alive leaves the walk view.
    for (int i = 0; i < mHeroCount; ++i)
        if (Cell(tally[static_cast<size_t>(i)], 2) != static_cast<int64_t>(Common::HERO_STATUS::live))
            platform::SetActive(mObjHero[static_cast<size_t>(i)], false);
    ShowResurrectionCost();
    const bool alive = FieldWalkRules::AnyAlive(tally);
    // Only a won boss fight skips the field music. A beaten normal monster brings it back, and so
    // does a boss that defeats the whole party.
    if (!alive || mObjectType != Type::monster_boss)
        GameSoundManager::Instance()->PlayMusic(GameSoundManager::GameMusic::bgm_Field);

    if (store->mIsDungeon) {
        platform::SetActive(objMinimap, false);
        platform::SetActive(objDungeonFloors, true);
        APIService::FinishDungeonFloor(store->mDungeonInfo.DungeonId, store->mDungeonInfo.DungeonFloor["floor"].AsInt(),
            tally, alive);
    } else {
        APIService::FinishBattle(store->mFieldInfo.FieldId, store->mFieldInfo.CurrentAreaId, tally, alive);
    }
}

// A failed answer goes to RunFailed and never reaches EndEvent, so mStepPending is not cleared
// here and no further step can start.
void UIBattle::OnFinishBattle(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json)) {
        RunFailed(json);
        return;
    }
    // Stored before EndEvent starts, because its pickup reads this member. A code of 0 means there
    // is nothing to pick up.
    mChestCode = json["chestCode"].AsInt();
    StartSequence(EndEvent());
}

void UIBattle::OnDungeonFinishFloor(const std::string& cmd, const Json& json) { OnFinishBattle(cmd, json); }

// Plays the departure from an area or floor, then chooses what follows. A dungeon asks for the
// next floor and stops here; a field run walks the party on, then reports the end of the stage,
// lets the auto-walk choose or offers the arrows.
platform::Sequence UIBattle::EndEvent()
{
    DataManager* store = DataManager::Instance();
    EffectManager* effects = EffectManager::Instance();
    // Shared by the monster and barrel branches, which call it at different moments: at once after
    // a fight, but only after the opening animation's second for a barrel.
    auto pickup = [this] {
        if (mChestCode != 0)
            if (wgBattleInventory* strip = mInven.Get())
                strip->GetItemBox(mChestCode);
    };

    if (IsShrine(mObjectType)) {
        for (int i = 0; i < mHeroCount; ++i)
            if (ObjHero* hero = mObjHero[static_cast<size_t>(i)].Get())
                if (platform::Transform* skill = hero->transform().Find("objSkill"))
                    skill->gameObject().SetActive(false);
        effects->FadeOutPenel(objShrine.Get(), 1);
        co_await platform::Wait(1);
    } else if (IsMonster(mObjectType)) {
        if (ObjMonster* monster = mMonster.Get())
            effects->FadeOutPenel(&monster->gameObject(), 1);
        // Sets the figures by the tally as it stands now, not as BattleEnd left them: the dead
        // stay hidden and the others are shown. In dungeons the survivors also heal, since floors
        // follow each other directly.
        for (int i = 0; i < mHeroCount; ++i) {
            const Json row = store->mFieldInfo.CurrentPartyInfo[static_cast<size_t>(i)];
            if (IsDead(row)) {
                platform::SetActive(mObjHero[static_cast<size_t>(i)], false);
                continue;
            }
            platform::SetActive(mObjHero[static_cast<size_t>(i)], true);
            if (store->mIsDungeon) {
                PlaySkill(i, kSkillHeal);
                const int64_t hp = Cell(row, 1);
                store->SetBattleHP(i, hp + FieldWalkRules::HealGain(MaxHp(i), hp, 0.1f));
                ShowHp(i);
            }
        }
        pickup();
        co_await platform::Wait(1);
    } else if (mObjectType == Type::barrel) {
        if (platform::SkeletonGraphic* barrel = objBarrel.Get())
            barrel->SetAnimation(0, "animation", false);
        co_await platform::Wait(1);
        pickup();
        co_await platform::Wait(1);
    }

    // Move on.
    if (store->mIsDungeon) {
        co_await platform::Wait(1);
        APIService::EnterDungeonNextFloor(store->mDungeonInfo.DungeonId);
        co_return;
    }
    // The move takes one second, the same as the wait below, so the figures return to idle just as
    // they stop. The 270 reference lengths are scaled by the screen ratio.
    if (platform::Transform* parent = HeroParent())
        platform::Tween::MoveBy(&parent->gameObject(), { kWalkOn * Common::mScreenRatio, 0, 0 }, 1);
    HeroAnimation(1);
    co_await platform::Wait(1);
    HeroAnimation(0);

    // Must be cleared before the switch: AutoMove may start the next step at once, and a step is
    // refused while this is still set.
    mStepPending = false;
    wgAutoField* walker = wgAutofield.Get();
    // A missing walker counts as auto-walk off.
    switch (FieldWalkRules::NextStepAfter(store->mFieldInfo.CurrentPartyInfo, mObjectType, walker && walker->AutoField())) {
    case FieldWalkRules::NextStep::ReportLoss: APIService::FinishStage(store->mFieldInfo.FieldId, false); break;
    case FieldWalkRules::NextStep::ReportClear: APIService::FinishStage(store->mFieldInfo.FieldId, true); break;
    case FieldWalkRules::NextStep::AutoMove:
        // With no exit the walker can choose (after manual steps it did not see), the player does.
        if (!walker->AutoMove())
            ShowArrow();
        break;
    case FieldWalkRules::NextStep::ShowArrows: ShowArrow(); break;
    }
}

} // namespace velmora
