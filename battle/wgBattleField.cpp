// The engine's set-up of a fight, the turn order, the turn loop and the choice of targets.

#include "battle/wgBattleField.h"

#include "battle/BattleRules.h"
#include "battle/ObjFX.h"
#include "battle/ObjMonster.h"
#include "battle/ObjSkill.h"
#include "battle/wgBattleHeroInfoList.h"
#include "battle/wgBattleMonsterInfoList.h"
#include "battle/wgDamage.h"
#include "foundation/DataManager.h"
#include "foundation/GameSceneManager.h"
#include "foundation/ResourcesManager.h"
#include "foundation/ScriptManager.h"
#include "heroes/ObjHero.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Transform.h"
#include "platform/Log.h"
#include "platform/Time.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace velmora {

using platform::Json;
using platform::Log;
using ATTACK_TYPE = Common::ATTACK_TYPE;
using BATTLE_EFFECT = Common::BATTLE_EFFECT;
using eTeamType = Common::eTeamType;
using SKILL_TARGET = Common::SKILL_TARGET;

VELMORA_REGISTER_COMPONENT(wgBattleField)

namespace {

constexpr eTeamType kHero = eTeamType::TT_HERO;
constexpr eTeamType kMonster = eTeamType::TT_MONSTER;

eTeamType Opposite(eTeamType team) { return team == kHero ? kMonster : kHero; }

// fDex is left out of the comparison: queue entries carry their roll there, while most picked
// targets carry 0.
bool SameSlot(const wgBattleField::stTurn& a, const wgBattleField::stTurn& b)
{
    return a.eTeam == b.eTeam && a.nIdx == b.nIdx;
}

// The abilities of an "abilities" or "info" object: members keyed "1" .. "70"; others ignored.
std::shared_ptr<const wgBattleField::AbilityTable> ReadAbilities(const Json& source)
{
    auto table = std::make_shared<wgBattleField::AbilityTable>();
    // Codes index the table directly, and an ability the source does not name reads as 0.
    table->fill(0);
    for (const auto& [key, value] : source.Members()) {
        int code = 0;
        // The whole key must be a number in range: "12" is taken, while "12a", "level", "0" and
        // "71" are passed over. This lets a monster's "info" object, which mixes abilities with
        // members such as "code" and "level", be read as it is.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), code);
        if (error == std::errc() && end == key.data() + key.size() && code >= 1
            && code <= static_cast<int>(Common::ABILITY_CODE::MAX))
            (*table)[static_cast<size_t>(code)] = value.AsDouble();
    }
    return table;
}

// A skill as the fight uses it, its design row read once; nothing (logged) for a skill
// without a row or with a target kind the fight does not know.
std::optional<wgBattleField::stSkill> ReadSkill(int code, int level, double rate, std::string_view owner)
{
    const Json row = ScriptManager::Instance()->GetSkillInfo(code, level);
    const std::string name = "skill " + std::to_string(code) + " level " + std::to_string(level) + " of " + std::string(owner);
    if (!row.IsObject()) {
        Log::Warning("[wgBattleField] " + name + " has no design row; it is left out");
        return std::nullopt;
    }
    const int target = row["target"].AsInt();
    // Checked before the cast below, because PickTarget switches on this value and has no case for
    // others. The test relies on self and otherteam_all being the two ends of the enumeration.
    if (target < static_cast<int>(SKILL_TARGET::self) || target > static_cast<int>(SKILL_TARGET::otherteam_all)) {
        Log::Warning("[wgBattleField] " + name + " has the unknown target kind " + std::to_string(target) + "; it is left out");
        return std::nullopt;
    }
    wgBattleField::stSkill skill;
    skill.code = code;
    skill.level = level;
    skill.rate = rate;
    skill.skillInfo = row;
    // Two names that differ in one capital: coolTime is the wait still left, 0 meaning ready from
    // the first turn, and cooltime is the design's full length, which ChooseSkill copies into
    // coolTime when the skill is used.
    skill.coolTime = 0;
    skill.target = static_cast<SKILL_TARGET>(target);
    skill.cooltime = row["cooltime"].AsInt();
    // The design columns count from 1, so entry 0 is filled from "ability_1", "value_1", "type_1"
    // and "duration_1".
    for (size_t n = 0; n < skill.abilities.size(); ++n) {
        const std::string suffix = std::to_string(n + 1);
        skill.abilities[n] = { row["ability_" + suffix].AsInt(), row["value_" + suffix].AsDouble(),
            row["type_" + suffix].AsInt(), row["duration_" + suffix].AsInt() };
    }
    return skill;
}

std::string Slot(eTeamType team, int slot)
{
    return std::string(team == kHero ? "hero " : "monster ") + std::to_string(slot);
}

} // namespace

// ---- Component ----

void wgBattleField::Start()
{
    // Both messages lead to the same handler, so field and dungeon runs share one way of being
    // revived. OnDestroy drops the subscriptions.
    mSubscriptions.Listen("/battle/resurrection", this, &wgBattleField::OnResurrection);
    mSubscriptions.Listen("/dungeon/resurrection", this, &wgBattleField::OnResurrection);
    ShowBackground();
    // The party keeps its size for the whole run: its anchors are arranged once.
    const Json party = DataManager::Instance()->mFieldInfo.PartyInfo;
    ArrangeHeroAnchors(party.IsArray() ? static_cast<int>(party.Size()) : 0);
}

void wgBattleField::Bind(platform::Binder& b)
{
    b.Ref("imgBattleField", imgBattleField);
    b.Ref("heroInfoList", heroInfoList);
    b.Ref("monsterInfoList", monsterInfoList);
    b.RefList("traHeroBattleEffects", traHeroBattleEffects);
    b.RefList("traMonsterBattleEffects", traMonsterBattleEffects);
    b.RefList("objFXs", objFXs);
    b.RefList("objHeroSkills", objHeroSkills);
    b.RefList("objMonsterSkills", objMonsterSkills);
    b.RefList("objHeroDamages", objHeroDamages);
    b.RefList("objMonsterDamages", objMonsterDamages);
}

namespace {

// The anchor of a slot's skill figure or damage number: the figure's parent.
template<class T>
platform::Transform* AnchorOf(const std::vector<platform::Ref<T>>& figures, int slot)
{
    // A slot past the list or an unbound figure has no anchor; callers skip it, so a template with
    // fewer figures still works.
    if (slot >= static_cast<int>(figures.size()) || !figures[slot])
        return nullptr;
    return figures[slot]->transform().parent();
}

template<class T>
void SwapAnchors(const std::vector<platform::Ref<T>>& figures, int a, int b)
{
    platform::Transform* first = AnchorOf(figures, a);
    platform::Transform* second = AnchorOf(figures, b);
    // Nothing moves unless both anchors exist, so two anchors never end up on one place.
    if (first && second)
        Common::SwapPosition(*first, *second);
}

// A side of one or two stands in the middle places, as the stage places its figures.
template<class T>
void MiddlePlaces(const std::vector<platform::Ref<T>>& figures, int count)
{
    // With anchors 0, 1, 2 on places 0, 1, 2, the first swap puts anchor 1 on place 2 and anchor 2
    // on place 1; the second puts anchor 0 on place 1 and the unused anchor 2 on place 0. The
    // order of the swaps matters.
    if (count == 2) {
        SwapAnchors(figures, 2, 1);
        SwapAnchors(figures, 0, 2);
    } else if (count == 1) {
        SwapAnchors(figures, 0, 1);
    }
}

} // namespace

// Must run before ArrangeMonsterAnchors first moves the anchors, or moved places would be recorded
// as the template's. The skill anchors alone are read; the damage anchors are later set to the
// same local positions.
void wgBattleField::InitMonsterEffectPos()
{
    for (int i = 0; i < kMaxSlots; ++i)
        if (platform::Transform* anchor = AnchorOf(objMonsterSkills, i))
            vecMonsterPos[i] = anchor->localPosition();
}

namespace {

// The component on child `slot` of the engine's child `side`.
template<class T>
T* FigureOn(const platform::Transform& engine, std::string_view side, int slot)
{
    // The child's index is the slot number, so the order of the children under "Hero" and
    // "Monster" in the template has to match the order of the teams.
    const platform::Transform* parent = engine.Find(side);
    if (!parent || slot < 0 || static_cast<size_t>(slot) >= parent->childCount())
        return nullptr;
    return parent->GetChild(static_cast<size_t>(slot))->gameObject().GetComponent<T>();
}

} // namespace

ObjHero* wgBattleField::HeroFigure(int slot) const { return FigureOn<ObjHero>(transform(), "Hero", slot); }

ObjMonster* wgBattleField::MonsterFigure(int slot) const { return FigureOn<ObjMonster>(transform(), "Monster", slot); }

void wgBattleField::ShowBackground()
{
    platform::Image* background = imgBattleField.Get();
    if (!background)
        return;
    const DataManager* store = DataManager::Instance();
    // Drops the last four digits and keeps the two before them: 1030205 gives 103, then act 3.
    const int act = (store->mFieldInfo.FieldCode / 10000) % 100;
    const platform::Sprite* sprite = store->mIsDungeon ? ResourcesManager::GetDungeonBattleSprite()
                                                       : ResourcesManager::GetActFieldSprite(act);
    // Without its picture the battlefield keeps the plain backdrop of the scene.
    if (sprite)
        background->SetSprite(sprite);
    else
        Log::Warning("[wgBattleField] no battle background for " + (store->mIsDungeon ? std::string("the dungeon") : "act " + std::to_string(act)));
}

void wgBattleField::ArrangeMonsterAnchors(int monsters)
{
    // The number of monsters changes from fight to fight and MiddlePlaces swaps relative to the
    // current places, so the anchors are put back first. Without this, the swaps of the last fight
    // would add to those of this one.
    for (int i = 0; i < kMaxSlots; ++i) {
        if (platform::Transform* anchor = AnchorOf(objMonsterSkills, i))
            anchor->SetLocalPosition(vecMonsterPos[i]);
        if (platform::Transform* anchor = AnchorOf(objMonsterDamages, i))
            anchor->SetLocalPosition(vecMonsterPos[i]);
    }
    MiddlePlaces(objMonsterSkills, monsters);
    MiddlePlaces(objMonsterDamages, monsters);
}

void wgBattleField::ArrangeHeroAnchors(int members)
{
    // Swaps from the current places with no reset before them. Calling this again for a lone hero
    // would undo the arrangement, which is why Start, and not InitSetting, calls it.
    MiddlePlaces(objHeroSkills, members);
    MiddlePlaces(objHeroDamages, members);
}

void wgBattleField::OnDestroy() { mSubscriptions.Reset(); }

// A plain pointer that the engine does not own. The stage passes its own member and withdraws it
// with null when it is destroyed first.
void wgBattleField::SetView(BattleView* view) { mView = view; }

// ---- Records ----

bool wgBattleField::HasRecord(eTeamType team, int slot) const
{
    // The team is checked as well as the slot, because both may come from a stored effect, such as
    // a taunt, and not from the current teams.
    return (team == kHero || team == kMonster) && slot >= 0 && static_cast<size_t>(slot) < Side(team).size();
}

wgBattleField::stCharacter wgBattleField::Record(eTeamType team, int slot) const
{
    // Returns a copy without checking the slot, so HasRecord must hold for it. Changes to the
    // copy's hit points or life reach the team through Store.
    return Side(team)[static_cast<size_t>(slot)];
}

void wgBattleField::Store(const stCharacter& record)
{
    // A record whose slot is not in the teams is dropped silently.
    if (HasRecord(record.eTeam, record.nIdx))
        Side(record.eTeam)[static_cast<size_t>(record.nIdx)] = record;
}

// ---- Set-up ----

wgBattleField::stCharacter wgBattleField::NewRecord(eTeamType team, int slot)
{
    stCharacter record;
    record.mParent = this;
    record.eTeam = team;
    record.nIdx = slot;
    return record;
}

void wgBattleField::InitSetting()
{
    // A fight still running belongs to the teams about to be replaced.
    mActions = {};
    // The loop that steps the routine is stopped along with it, so no further step is asked for
    // while the records are being rebuilt.
    mTurnSequence.Stop();
    mEndPending = false;
    mObjects[0].clear();
    mObjects[1].clear();
    mAtkTurn.clear();

    DataManager* store = DataManager::Instance();
    const Json party = store->mFieldInfo.PartyInfo;
    const Json states = store->mFieldInfo.CurrentPartyInfo;
    const Common::FIELD_OBJECT_TYPE buff = store->mFieldInfo.NextBuff;
    // A shrine's buff is for one fight, won or lost.
    store->mFieldInfo.NextBuff = Common::FIELD_OBJECT_TYPE::none;

    if (party && !party.IsArray())
        Log::Warning("[wgBattleField] the run's party is not a list; no hero fights");
    // A missing party passes silently and a value of another kind is logged above; both give a
    // fight without heroes.
    const size_t heroes = party.IsArray() ? party.Size() : 0;
    if (heroes > kMaxSlots)
        Log::Warning("[wgBattleField] a party of " + std::to_string(heroes) + "; the first four fight");
    // AddHero and AddMonster append one record per call, even for poor data, and are called in
    // slot order. That keeps a record's nIdx equal to its index in its side, which Record and
    // Store depend on.
    for (size_t i = 0; i < std::min<size_t>(heroes, kMaxSlots); ++i)
        AddHero(static_cast<int>(i), party[i], states[i], buff);

    const Json monsters = MonstersOfThisFight();
    if (monsters.Size() > kMaxSlots)
        Log::Warning("[wgBattleField] " + std::to_string(monsters.Size()) + " monsters; the first four fight");
    for (size_t k = 0; k < std::min<size_t>(monsters.Size(), kMaxSlots); ++k)
        AddMonster(static_cast<int>(k), monsters[k]);
    // The full count may be passed here, because MiddlePlaces acts on one or two alone: five
    // monsters are arranged like four.
    ArrangeMonsterAnchors(static_cast<int>(monsters.Size()));
}

// The result is a list in every case, so the stage and the engine can take its size without a
// check. No monsters at all gives an empty list silently.
Json wgBattleField::MonstersOfThisFight()
{
    DataManager* store = DataManager::Instance();
    const Json monsters = store->mIsDungeon ? store->mDungeonInfo.DungeonFloor["monsters"]
                                            : store->GetCurrentAreaInfo()["params"]["monsters"];
    if (monsters.IsArray())
        return monsters;
    if (monsters)
        Log::Warning("[wgBattleField] the fight's monsters are not a list; no monster fights");
    return Json::Array();
}

// Joins two sources: `member` gives class, gear, abilities and skills, while `state` carries the
// hit points over from earlier fights as maximum, current and status. A hero who comes in dead
// still gets a record, so that the later slots keep their numbers; SetTurn leaves such a hero out
// of the queue.
void wgBattleField::AddHero(int slot, const Json& member, const Json& state, Common::FIELD_OBJECT_TYPE buff)
{
    ScriptManager* tables = ScriptManager::Instance();
    stCharacter record = NewRecord(kHero, slot);
    record.nCode = member["classCode"].AsInt();

    // The main weapon is the first gear in slot 0; without one the hero fights as with a
    // one-handed weapon but from where it stands.
    record.weaponGroup = Common::ITEM_GROUP::fighter_one_hand;
    record.bMelee = false;
    for (const Json& gear : member["equippedGears"].Items()) {
        if (gear["slot"].GetInteger() != static_cast<int64_t>(Common::GEAR_SLOT::GEAR_PART_WEAPON_1))
            continue;
        const int itemCode = gear["item"]["code"].AsInt();
        const Json row = tables->GetEquipment(itemCode);
        if (row.IsObject()) {
            record.weaponGroup = static_cast<Common::ITEM_GROUP>(row["group"].AsInt());
            // Decides the movement in Approach: a melee fighter runs up to its target on a normal
            // attack, others step forward from their place.
            record.bMelee = BattleRules::IsMelee(record.weaponGroup);
        } else {
            Log::Warning("[wgBattleField] the weapon " + std::to_string(itemCode) + " of " + Slot(kHero, slot)
                + " has no design row; it fights as without a weapon");
        }
        // The search ends at the first gear in the weapon slot, even when that weapon has no
        // design row.
        break;
    }
    // The weight with which foes pick this hero as a single target, see PickTarget.
    record.fTargetRate = tables->GetClassTargetRate(static_cast<Common::CLASS_CODE>(record.nCode));
    record.eDmgType = Common::GetDamageType(record.nCode);
    record.nLevel = member["level"].AsInt();

    const Json abilities = member["abilities"];
    if (state.IsArray() && state.Size() >= 3) {
        record.nMaxHp = state[0].AsInt();
        record.nCurHp = state[1].AsInt();
        record.bAlive = state[2].AsInt() == static_cast<int>(Common::HERO_STATUS::live);
    } else {
        Log::Warning("[wgBattleField] " + Slot(kHero, slot) + " has no battle state; it fights at full hit points");
        record.nMaxHp = record.nCurHp = abilities[std::to_string(static_cast<int>(Common::ABILITY_CODE::HP))].AsInt();
        record.bAlive = true;
    }
    if (record.nCurHp < 0 || record.nCurHp > record.nMaxHp) {
        Log::Warning("[wgBattleField] " + Slot(kHero, slot) + " has " + std::to_string(record.nCurHp) + " of "
            + std::to_string(record.nMaxHp) + " hit points; kept within 0 and the maximum");
        // 120 of 100 becomes 100, and -5 becomes 0. The inner max keeps the upper bound from
        // falling below 0, which std::clamp requires.
        record.nCurHp = std::clamp(record.nCurHp, 0, std::max(record.nMaxHp, 0));
    }
    // Sent after the correction above, so the view starts from the same hit points as the record.
    View().SetUpSlot(kHero, slot, record.nCurHp, record.nMaxHp);

    record.abilities = ReadAbilities(abilities);
    record.ResetAbility();

    for (const Json& equipped : member["equippedSkills"].Items()) {
        const int code = equipped["skillCode"].AsInt();
        const int level = equipped["level"].AsInt();
        // A skill without a row passes the test below and is then logged and left out by
        // ReadSkill. The chance of use comes from the design row here, whereas a monster's comes
        // from its own entry.
        const Json row = tables->GetSkillInfo(code, level);
        // Passive skills are not used in a fight.
        if (row.IsObject() && row["skill_type"].AsInt() != static_cast<int>(Common::SKILL_TYPE::active))
            continue;
        if (auto skill = ReadSkill(code, level, row["prob"].AsDouble(), Slot(kHero, slot)))
            record.skills->push_back(std::move(*skill));
    }

    std::vector<Common::ABILITY_CODE> buffed;
    // The attack shrine gives four effects and the defence shrine two; with another value the list
    // stays empty and nothing is added. InitSetting passes the same buff to each hero.
    if (buff == Common::FIELD_OBJECT_TYPE::shrine_attack)
        buffed = { Common::ABILITY_CODE::MaxPATK, Common::ABILITY_CODE::MinPATK, Common::ABILITY_CODE::MaxMATK,
            Common::ABILITY_CODE::MinMATK };
    else if (buff == Common::FIELD_OBJECT_TYPE::shrine_defence)
        buffed = { Common::ABILITY_CODE::PDEF, Common::ABILITY_CODE::MDEF };
    for (size_t n = 0; n < buffed.size(); ++n) {
        stEffect effect;
        effect.battleEffect = BATTLE_EFFECT::buff;
        effect.ability = static_cast<int>(buffed[n]);
        effect.type = static_cast<int>(Common::ABILITY_TYPE::multi);
        effect.value = 30;
        effect.fromTeam = effect.toTeam = kHero;
        effect.fromSlot = effect.toSlot = slot;
        effect.turn = 1000;
        // The first brings the figure and the icon; the others share them and carry none.
        record.AddEffect(effect, n != 0);
    }
    Side(kHero).push_back(std::move(record));
}

// A monster comes from the single "info" object and starts at full hit points, since no state is
// carried over for it. Without that object the record is still added, so the slot numbers stay in
// step with the stage's figures.
void wgBattleField::AddMonster(int slot, const Json& entry)
{
    const Json info = entry["info"];
    if (!info.IsObject())
        Log::Warning("[wgBattleField] " + Slot(kMonster, slot) + " has no \"info\"; it fights with no abilities");
    stCharacter record = NewRecord(kMonster, slot);
    record.nCode = info["code"].AsInt();
    record.weaponGroup = Common::ITEM_GROUP::fighter_one_hand;
    record.bMelee = info["attack_type"].AsInt() == 1;
    record.eDmgType = static_cast<Common::DAMAGE_TYPE>(info["damage_type"].AsInt());
    // Equal weights: heroes choosing a single foe hit each living monster with the same chance.
    record.fTargetRate = 1.0f;
    record.bAlive = true;
    record.nLevel = info["level"].AsInt();
    record.nMaxHp = record.nCurHp = info[std::to_string(static_cast<int>(Common::ABILITY_CODE::HP))].AsInt();
    View().SetUpSlot(kMonster, slot, record.nCurHp, record.nMaxHp);

    record.abilities = ReadAbilities(info);
    record.ResetAbility();

    // Monster skills are used whatever their type; a code of 0 is an empty place.
    for (int j = 1; j <= 3; ++j) {
        // The three places read "skill1", "skill1lv" and "skill1prob", and so on up to 3.
        const std::string key = "skill" + std::to_string(j);
        const int code = info[key].AsInt();
        if (code == 0)
            continue;
        if (auto skill = ReadSkill(code, info[key + "lv"].AsInt(), info[key + "prob"].AsDouble(), Slot(kMonster, slot)))
            record.skills->push_back(std::move(*skill));
    }
    Side(kMonster).push_back(std::move(record));
}

void wgBattleField::SetBattleEndCallback(BattleEndCallback BattleEndCB) { mBattleEndCB = std::move(BattleEndCB); }

void wgBattleField::BattleStart() { SetTurn(); }

// ---- Turn order and the fight ----

void wgBattleField::SetTurn()
{
    mAtkTurn.clear();
    // The order is a draw, not an ability: each living combatant rolls between 0 and 100, and the
    // highest roll acts first. Rolls of 42 for hero 0, 87 for monster 0 and 15 for hero 1 give
    // monster 0, hero 0, hero 1. Requeue then keeps that cycle going, so nobody rolls again during
    // the fight.
    for (eTeamType team : { kHero, kMonster })
        for (const stCharacter& record : Side(team))
            if (record.bAlive)
                mAtkTurn.push_back({ team, record.nIdx, static_cast<double>(mRandom.Float(0, 100)) });
    SortTurnOrder();

    // A new fight is neither lost nor waiting for the player, whatever became of the last one.
    mAllDead = false;
    mWaitForResurrection = false;
    mDecideToResurrection = false;
    mResurrectionPending = false;
    mActionCount = 0;
    mEndPending = false;
    // The old loop stops before the routine is replaced, so two loops cannot step the new one.
    mTurnSequence.Stop();
    mActions = RunActions();
    // Under any other drive no loop is started, and whoever drives the fight calls NextStep
    // itself.
    if (mDrive == Drive::Scene)
        mTurnSequence = StartSequence(StartTurn());
}

platform::Sequence wgBattleField::StartTurn()
{
    for (;;) {
        const Step step = NextStep();
        if (step.kind == Step::Kind::Ended)
            co_return;
        // A timed step is waited out in full. A step that waits for the player has no length, so
        // the routine is asked again after each kDecisionCheck until an answer has come.
        co_await platform::Wait(step.kind == Step::Kind::Wait ? step.seconds : kDecisionCheck);
    }
}

wgBattleField::Step wgBattleField::NextStep()
{
    const Step step = mActions.Next();
    // The end callback may start the next fight, which replaces the routine: it runs only
    // once the routine has returned.
    if (step.kind == Step::Kind::Ended && mEndPending) {
        // Cleared before the end is reported, so that asking an ended routine again does not
        // report it twice.
        mEndPending = false;
        BattleEnd();
    }
    return step;
}

void wgBattleField::BattleEnd()
{
    // A final defeat leaves for the main scene and skips the end callback. The time scale is set
    // globally and would otherwise carry a changed fight speed into that scene.
    if (mAllDead) {
        platform::Time::SetTimeScale(1.0f);
        GameSceneManager::GoMain();
        return;
    }
    if (mBattleEndCB)
        mBattleEndCB();
}

// Each pass of the main loop is one combatant's action; the routine pauses at its yields and
// leaves the waiting to the caller. It does not call the end callback itself but sets mEndPending
// before returning, and NextStep does the rest.
BattleActionMachine wgBattleField::RunActions()
{
    mAct = ActionState {};
    for (auto& side : mObjects) {
        for (stCharacter& record : side) {
            // Home positions are read as the routine runs, not in InitSetting, because the stage
            // calls InitSetting before the battlefield slides to its place. ReturnHome sends
            // figures back here.
            const platform::Vec3 position = View().ActorPosition(record.eTeam, record.nIdx);
            record.vecOriginalPos = { position.x, position.y, 0 };
        }
    }

    for (;;) {
        // Nobody is left to act, for instance when both sides started without a living record.
        if (mAtkTurn.empty()) {
            mEndPending = true;
            co_return;
        }
        ++mActionCount;
        mDeadList.clear();
        View().HideActionFigures();
        // The entry is read but stays in the queue until Requeue removes it. A path back to the
        // top of the loop without Requeue would let the same combatant act again.
        mAct.turn = mAtkTurn.front();
        mAct.obj = Record(mAct.turn);

        // The first poison deals its tick before anything else; killed by it, the actor
        // does not act and its death is dealt with at once.
        bool diedOfPoison = false;
        const auto poison = std::find_if(mAct.obj.effects->begin(), mAct.obj.effects->end(),
            [](const stEffect& effect) { return effect.battleEffect == BATTLE_EFFECT::poison; });
        if (poison != mAct.obj.effects->end()) {
            // Copied, so that the source's team and slot stay valid whatever GetDamage does to the
            // list of effects.
            const stEffect source = *poison;
            const double tick = BattleRules::PoisonTick(mAct.obj.nMaxHp);
            mAct.obj.GetDamage(tick, tick, source.fromTeam, source.fromSlot, Common::DAMAGE_EFFECT_NUM::poison);
            Store(mAct.obj);
            diedOfPoison = !mAct.obj.bAlive;
        }

        if (!diedOfPoison) {
            // The states are read before ProcessTurn, so an effect that ProcessTurn changes or
            // ends still counts for this action.
            const bool stunned = mAct.obj.HaveEffect(BATTLE_EFFECT::stun);
            const bool confused = mAct.obj.HaveEffect(BATTLE_EFFECT::confuse);
            const bool silenced = mAct.obj.HaveEffect(BATTLE_EFFECT::silence);
            std::optional<stEffect> taunt;
            for (const stEffect& effect : *mAct.obj.effects) {
                if (effect.battleEffect == BATTLE_EFFECT::taunt) {
                    taunt = effect;
                    break;
                }
            }
            mAct.obj.ProcessTurn();
            Store(mAct.obj);
            if (stunned) {
                co_yield Step::Wait(1.0f);
                // A stun costs the whole action: after one second the actor goes to the back of
                // the queue, and the death step is skipped.
                Requeue(mAct.turn);
                continue;
            }

            ResetAllAbilities();
            // The copy taken earlier is older than the recalculated records, so it is read again
            // before anything is chosen with it.
            mAct.obj = Record(mAct.turn);
            mAct.nDirection = mAct.turn.eTeam == kHero ? 1 : -1;
            mAct.attackType = ATTACK_TYPE::normal;
            mAct.curSkill = {};
            // A confused, silenced or taunted actor is limited to the normal attack, and its
            // skills neither roll nor start a cooldown.
            ChooseSkill(confused || silenced || taunt.has_value());
            ChooseTargets(confused, taunt ? &*taunt : nullptr);
            // Without a target the fight ends instead of idling. This happens when the other side
            // has no records or a taunt names a slot outside the teams.
            if (mAct.targets.empty()) {
                mEndPending = true;
                co_return;
            }

            Approach();
            // The wait equals the length of the movement, so blows are resolved once the actor has
            // arrived.
            co_yield Step::Wait(mAct.fMoveTime);
            BeginResolution();
            // The index is part of mAct because ResolveTarget and SecondStrike take no arguments.
            // SecondStrike follows a second later, and only when ResolveTarget returned true for
            // that target.
            for (mAct.i = 0; mAct.i < static_cast<int>(mAct.targets.size()); ++mAct.i) {
                if (ResolveTarget()) {
                    co_yield Step::Wait(1.0f);
                    SecondStrike();
                }
            }
            HealStolenHp();
            co_yield Step::Wait(1.0f);
            ReturnHome();
            co_yield Step::Wait(1.0f);
        }

        // Reached after a death by poison too, so both kinds of death take the same way.
        const DeathOutcome outcome = DeathStep();
        if (outcome == DeathOutcome::End) {
            mEndPending = true;
            co_return;
        }
        if (outcome == DeathOutcome::Defeat) {
            // The routine stays here across many steps while the player decides. Once revived, the
            // fight goes on after a second with the same queue; a refusal ends it.
            while (mWaitForResurrection)
                co_yield Step::WaitingForPlayer();
            if (!mDecideToResurrection) {
                mEndPending = true;
                co_return;
            }
            co_yield Step::Wait(1.0f);
        }
        Requeue(mAct.turn);
        mAct.curSkill = {};
        mAct.targets.clear();
    }
}

void wgBattleField::SortTurnOrder()
{
    // The stable sort settles equal rolls by the order of entry in SetTurn: heroes before
    // monsters, lower slots first.
    std::stable_sort(mAtkTurn.begin(), mAtkTurn.end(), [](const stTurn& a, const stTurn& b) { return a.fDex > b.fDex; });
}

void wgBattleField::Requeue(const stTurn& turn)
{
    // Every entry of the slot goes: a hero revived after dying in its own action already got
    // a new entry, and must not act twice a round.
    std::erase_if(mAtkTurn, [&turn](const stTurn& entry) { return SameSlot(entry, turn); });
    // Life is read from the team's record, not from the actor's copy. After hero 0 has acted, a
    // queue of hero 0, monster 1, hero 1 becomes monster 1, hero 1, hero 0; if hero 0 died it is
    // monster 1, hero 1. The argument must not refer to an element of the queue, since the erase
    // above would invalidate it.
    if (HasRecord(turn.eTeam, turn.nIdx) && Side(turn.eTeam)[static_cast<size_t>(turn.nIdx)].bAlive)
        mAtkTurn.push_back(turn);
}

void wgBattleField::ResetAllAbilities()
{
    for (auto& side : mObjects)
        for (stCharacter& record : side)
            record.ResetAbility();
}

void wgBattleField::ChooseSkill(bool normalOnly)
{
    // The target kind of a normal attack, which holds unless a skill is chosen below.
    mAct.skillTarget = SKILL_TARGET::otherteam_one;
    if (normalOnly)
        return;
    std::vector<stSkill>& skills = *mAct.obj.skills;
    std::vector<size_t> candidates;
    // Each ready skill rolls on its own, and one of those that passed is then drawn with equal
    // chance. With two ready skills at rates 30 and 50, both fail in 0.7 x 0.5 = 35 percent of
    // actions, and the normal attack is used.
    for (size_t k = 0; k < skills.size(); ++k)
        if (skills[k].coolTime == 0 && mRandom.Float(0, 100) <= skills[k].rate)
            candidates.push_back(k);
    if (candidates.empty())
        return;
    mAct.attackType = ATTACK_TYPE::skill;
    mAct.curSkill = skills[candidates[static_cast<size_t>(mRandom.Int(0, static_cast<int>(candidates.size()) - 1))]];
    // curSkill is a copy, so the cooldown has to be written to the entry in the actor's list,
    // found by its code.
    for (stSkill& skill : skills) {
        if (skill.code == mAct.curSkill.code) {
            skill.coolTime = mAct.curSkill.cooltime;
            break;
        }
    }
    mAct.skillTarget = mAct.curSkill.target;
}

void wgBattleField::ChooseTargets(bool confused, const stEffect* taunt)
{
    if (taunt) {
        // A taunt overrides confusion and forces the attack onto the one who cast it.
        mAct.targets = { { taunt->fromTeam, taunt->fromSlot, 0 } };
    } else if (confused) {
        // A confused actor hits either side at random, but never itself.
        do {
            // myteam_one may pick the actor itself, in which case both the side and the target are
            // drawn again. An actor alone on its side therefore ends up striking the other side,
            // and an empty pick leaves the loop at once.
            const SKILL_TARGET kind = mRandom.Float(0, 1) < 0.5f ? SKILL_TARGET::otherteam_one : SKILL_TARGET::myteam_one;
            mAct.targets = PickTarget(mAct.turn, kind);
        } while (!mAct.targets.empty() && SameSlot(mAct.targets.front(), mAct.turn));
    } else {
        mAct.targets = PickTarget(mAct.turn, mAct.skillTarget);
    }
    // A target outside the teams (a taunt of an earlier fight) cannot be struck.
    std::erase_if(mAct.targets, [this](const stTurn& target) { return !HasRecord(target.eTeam, target.nIdx); });
}

void wgBattleField::Approach()
{
    const stTurn& first = mAct.targets.front();
    const stTurn& actor = mAct.turn;
    if (mAct.attackType == ATTACK_TYPE::normal && mAct.obj.bMelee) {
        // The sign follows the target's side, not the actor's: against a monster the offset is
        // -fDistance, against a hero +fDistance. A confused hero striking a fellow hero thus gets
        // the positive offset.
        mAct.nDirection = first.eTeam == kHero ? 1 : -1;
        View().Approach(actor.eTeam, actor.nIdx, first.eTeam, first.nIdx, mAct.fDistance * mAct.nDirection, mAct.fMoveTime);
    } else {
        // Skills and ranged attacks take a step of fDistance from the actor's own place, positive
        // for heroes and negative for monsters.
        View().MoveBy(actor.eTeam, actor.nIdx, mAct.fDistance * mAct.nDirection, mAct.fMoveTime, 0);
    }
}

void wgBattleField::HealStolenHp()
{
    // Read again: the action may have healed, hit or killed the actor since its copy was taken.
    mAct.obj = Record(mAct.turn);
    if (mAct.hpStolen > 0) {
        // The heal changes the copy, so it is stored back; the actor counts as its own healer.
        mAct.obj.GetHeal(mAct.hpStolen, mAct.obj.eTeam, mAct.obj.nIdx);
        Store(mAct.obj);
    }
}

void wgBattleField::ReturnHome()
{
    View().MoveHome(mAct.obj.eTeam, mAct.obj.nIdx, mAct.obj.vecOriginalPos, mAct.fReturnTime);
    // Targets are sent home as well as the actor. With a skill on itself the actor is in both
    // roles and gets the same destination twice.
    for (const stTurn& target : mAct.targets) {
        const stCharacter& record = Side(target.eTeam)[static_cast<size_t>(target.nIdx)];
        View().MoveHome(target.eTeam, target.nIdx, record.vecOriginalPos, mAct.fReturnTime);
    }
}

std::vector<wgBattleField::stTurn> wgBattleField::PickTarget(const stTurn& turn, SKILL_TARGET targetType)
{
    std::vector<stTurn> picked;
    if (!HasRecord(turn.eTeam, turn.nIdx))
        return picked;
    const eTeamType ownTeam = turn.eTeam;
    const eTeamType otherTeam = Opposite(ownTeam);
    // Slots are collected from the records at each call, so someone who has died since the last
    // action is no longer picked.
    auto living = [this](eTeamType team) {
        std::vector<int> slots;
        for (const stCharacter& record : Side(team))
            if (record.bAlive)
                slots.push_back(record.nIdx);
        return slots;
    };

    switch (targetType) {
    case SKILL_TARGET::self:
        // The actor's own entry is returned as it is, roll included; the other cases build entries
        // with an fDex of 0.
        picked.push_back(turn);
        break;
    case SKILL_TARGET::myteam_one: {
        const std::vector<int> slots = living(ownTeam);
        if (!slots.empty())
            picked.push_back({ ownTeam, slots[static_cast<size_t>(mRandom.Int(0, static_cast<int>(slots.size()) - 1))], 0 });
        break;
    }
    case SKILL_TARGET::myteam_all:
    case SKILL_TARGET::otherteam_all: {
        const eTeamType team = targetType == SKILL_TARGET::myteam_all ? ownTeam : otherTeam;
        for (int slot : living(team))
            picked.push_back({ team, slot, 0 });
        break;
    }
    case SKILL_TARGET::otherteam_one: {
        // A side without records has no slot 0 to fall back on.
        if (Side(otherTeam).empty())
            break;
        const std::vector<int> slots = living(otherTeam);
        if (slots.empty()) {
            // With the whole side dead, slot 0 is still named. An empty result would make
            // RunActions end the fight before the death step had its say.
            picked.push_back({ otherTeam, 0, 0 });
            break;
        }
        // A weighted draw: r runs over the summed rates, and the slot that brings it to 0 or below
        // is hit. With rates 1, 3, 1 and r = 2.5, the first leaves 1.5 and the second -1.5, so the
        // second is chosen; its chance is 3 in 5.
        float sum = 0;
        for (int slot : slots)
            sum += Side(otherTeam)[static_cast<size_t>(slot)].fTargetRate;
        float r = mRandom.Float(0, sum);
        // The last living slot stands in when rounding leaves r slightly above 0 after all rates
        // are subtracted.
        int chosen = slots.back();
        for (int slot : slots) {
            r -= Side(otherTeam)[static_cast<size_t>(slot)].fTargetRate;
            if (r <= 0) {
                chosen = slot;
                break;
            }
        }
        picked.push_back({ otherTeam, chosen, 0 });
        break;
    }
    }
    return picked;
}

} // namespace velmora
