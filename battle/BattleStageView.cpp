/*
 * Carries out a fight's display calls on the scene objects that a wgBattleField holds. Each call
 * names a team and slot, or a spark index, and small lookups turn that into a figure, damage
 * number, skill figure, info row or effect anchor. SetField has to come first; without a field, or
 * when the part asked for is missing, the display calls do nothing. Status figures are tracked in
 * a map by handle, which the adding, destroying, clearing and counting methods share. Movements
 * are started as tweens and not waited for, so their timing is the caller's concern.
 */
#include "battle/BattleStageView.h"

#include "battle/ObjBattleEffect.h"
#include "battle/ObjFX.h"
#include "battle/ObjMonster.h"
#include "battle/ObjSkill.h"
#include "battle/wgBattleField.h"
#include "battle/wgBattleHeroInfoList.h"
#include "battle/wgBattleInfoListNode.h"
#include "battle/wgBattleMonsterInfoList.h"
#include "battle/wgDamage.h"
#include "foundation/EffectManager.h"
#include "foundation/PrefabLoader.h"
#include "foundation/ScriptManager.h"
#include "heroes/ObjHero.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

#include <string>
#include <vector>

namespace velmora {

using platform::GameObject;
using platform::Tween;
using platform::Vec3;
using eTeamType = Common::eTeamType;

namespace {

constexpr eTeamType kHero = eTeamType::TT_HERO;

// Entry `index` of a list of scene references; null outside the list or once it is gone.
template<class T>
T* Entry(const std::vector<platform::Ref<T>>& list, int index)
{
    // An index outside the list is an ordinary case, answered with null, so callers can pass slots
    // that have no scene part.
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<size_t>(index)].Get();
}

// Turns a distance given in reference units into scene units: at a ratio of 1.5, 40 becomes 60.
// Positions read from a transform are scene units already and must not pass through here.
float Scaled(float reference) { return reference * Common::mScreenRatio; }

} // namespace

void BattleStageView::SetField(wgBattleField* field) { mField = field; }

// ---- The scene parts of a slot ----

GameObject* BattleStageView::Actor(eTeamType team, int slot) const
{
    // The field is looked up again on each call, not kept as a raw pointer, because the reference
    // turns null once the field is gone.
    wgBattleField* field = mField.Get();
    if (!field)
        return nullptr;
    // A team other than kHero is treated as the monster side, here and in the lookups below.
    if (team == kHero) {
        ObjHero* hero = field->HeroFigure(slot);
        return hero ? &hero->gameObject() : nullptr;
    }
    ObjMonster* monster = field->MonsterFigure(slot);
    return monster ? &monster->gameObject() : nullptr;
}

wgDamage* BattleStageView::Damage(eTeamType team, int slot) const
{
    wgBattleField* field = mField.Get();
    return field ? Entry(team == kHero ? field->objHeroDamages : field->objMonsterDamages, slot) : nullptr;
}

ObjSkill* BattleStageView::Skill(eTeamType team, int actor) const
{
    wgBattleField* field = mField.Get();
    return field ? Entry(team == kHero ? field->objHeroSkills : field->objMonsterSkills, actor) : nullptr;
}

wgBattleInfoListNode* BattleStageView::Row(eTeamType team, int slot) const
{
    wgBattleField* field = mField.Get();
    if (!field)
        return nullptr;
    if (team == kHero) {
        // The list is a scene reference of its own and can be missing while the field still
        // stands, so it gets a separate check.
        wgBattleHeroInfoList* list = field->heroInfoList.Get();
        return list ? list->GetHeroInfoNode(slot) : nullptr;
    }
    wgBattleMonsterInfoList* list = field->monsterInfoList.Get();
    return list ? list->GetMonsterInfoNode(slot) : nullptr;
}

GameObject* BattleStageView::EffectAnchor(eTeamType team, int slot) const
{
    wgBattleField* field = mField.Get();
    return field ? Entry(team == kHero ? field->traHeroBattleEffects : field->traMonsterBattleEffects, slot) : nullptr;
}

ObjFX* BattleStageView::Spark(int fx) const
{
    // Sparks form one list for both sides, which is why the index comes without a team.
    wgBattleField* field = mField.Get();
    return field ? Entry(field->objFXs, fx) : nullptr;
}

float BattleStageView::EffectHeight(eTeamType team, int slot) const
{
    // Heroes share one height, while a monster's follows from its design row. Both are in
    // reference units, so the caller still has to apply Scaled.
    if (team == kHero)
        return kHeroEffectHeight;
    // The field is used unchecked here: AddEffectFigure calls this only after EffectAnchor has
    // found an anchor, which takes a live field. Another caller needs the same guarantee.
    const wgBattleField* field = mField.Get();
    const auto& monsters = field->mObjects[static_cast<size_t>(eTeamType::TT_MONSTER)];
    // An anchor can exist for a slot that holds no monster in this fight; the height is then 0.
    if (slot < 0 || static_cast<size_t>(slot) >= monsters.size())
        return 0;
    const int code = monsters[static_cast<size_t>(slot)].nCode;
    const platform::Json row = ScriptManager::Instance()->GetMonsterData(code);
    // A missing row is only logged, with the monster's code; the status figure is still created.
    if (!row.IsObject())
        platform::Log::Warning("[BattleStageView] monster " + std::to_string(code)
            + " has no design row; its status figures stand on its anchor");
    return static_cast<float>(row["size"].AsInt()) * kMonsterEffectUnit;
}

// ---- Set-up of a fight ----

void BattleStageView::SetUpSlot(eTeamType team, int slot, int curHp, int maxHp)
{
    // Removes what an earlier fight left in the slot before the new values go in. Each part is
    // looked up and skipped on its own, so a slot without an info row still gets its damage number
    // reset and its skill figure hidden.
    DropEffectFigures(team, slot);
    if (wgDamage* damage = Damage(team, slot))
        damage->Init();
    if (ObjSkill* skill = Skill(team, slot))
        skill->gameObject().SetActive(false);
    if (wgBattleInfoListNode* row = Row(team, slot)) {
        // A monster row of the last fight may still show an empty gauge: it starts full.
        if (team != kHero)
            row->InitGuage(1.0f);
        // This has to follow InitGuage, which would otherwise overwrite the real hit points of a
        // monster that does not start at full health.
        row->SetGuage(static_cast<float>(curHp), static_cast<float>(maxHp));
        row->InitEffectIcon();
    }
}

Vec3 BattleStageView::ActorPosition(eTeamType team, int slot)
{
    GameObject* actor = Actor(team, slot);
    // A missing actor gives the zero position, which a caller cannot tell from an actor standing
    // at the origin.
    return actor ? actor->transform().position() : Vec3 {};
}

// ---- A combatant's state ----

void BattleStageView::ShowDamage(eTeamType team, int slot, Common::DAMAGE_EFFECT_NUM style, int amount)
{
    if (wgDamage* damage = Damage(team, slot))
        damage->SetState(style, amount, team);
}

void BattleStageView::ShowState(eTeamType team, int slot, Common::DAMAGE_STATE state)
{
    if (wgDamage* damage = Damage(team, slot))
        damage->SetState(state, team);
}

void BattleStageView::SetGauge(eTeamType team, int slot, int curHp, int maxHp)
{
    if (wgBattleInfoListNode* row = Row(team, slot))
        row->SetGuage(static_cast<float>(curHp), static_cast<float>(maxHp));
}

int BattleStageView::AddEffectFigure(eTeamType team, int slot, Common::BATTLE_EFFECT effect)
{
    // Returns a handle for DestroyEffectFigure, or -1 when the anchor or the template is missing.
    // No map entry is made in the failing cases.
    GameObject* anchor = EffectAnchor(team, slot);
    if (!anchor)
        return -1;
    const auto prefab = PrefabLoader::GetPrefab("objBattleEffect");
    // The figure becomes a child of the anchor, which is what lets DropEffectFigures find it later
    // even without a map entry.
    ObjBattleEffect* figure = prefab ? prefab->InstantiateAs<ObjBattleEffect>(&anchor->transform()) : nullptr;
    if (!figure) {
        platform::Log::Error("[BattleStageView] no status figure template \"objBattleEffect\"");
        return -1;
    }
    Vec3 above = anchor->transform().position();
    // Only the height is scaled, since the anchor's position is in scene units: anchor y 100,
    // height 40 and ratio 1.5 put the figure at 160.
    above.y += Scaled(EffectHeight(team, slot));
    figure->transform().SetPosition(above);
    figure->SetBattleEffect(effect);
    // Handles only count up and are not given out again when a figure goes, so an old handle
    // cannot hit a newer figure.
    const int handle = mNextFigure++;
    mEffectFigures[handle] = { team, slot, &figure->gameObject() };
    return handle;
}

int BattleStageView::AddEffectIcon(eTeamType team, int slot, Common::BATTLE_EFFECT effect)
{
    // The number returned belongs to the row and is unrelated to the figure handles above. It goes
    // back to RemoveEffectIcon with the same team and slot; -1 means there was no row.
    wgBattleInfoListNode* row = Row(team, slot);
    return row ? row->AddEffectIcon(effect) : -1;
}

void BattleStageView::DestroyEffectFigure(eTeamType, int, int figure)
{
    // The handle alone identifies the figure, so team and slot are ignored. An unknown handle,
    // such as -1 or one already cleared with its slot, is simply passed over.
    const auto found = mEffectFigures.find(figure);
    if (found == mEffectFigures.end())
        return;
    // The object may already have been destroyed along with its scene parent; the entry is erased
    // either way.
    if (GameObject* object = found->second.object.Get())
        platform::Destroy(object);
    mEffectFigures.erase(found);
}

void BattleStageView::RemoveEffectIcon(eTeamType team, int slot, int icon)
{
    if (wgBattleInfoListNode* row = Row(team, slot))
        row->RemoveEffectIcon(icon);
}

void BattleStageView::ClearEffectFigures(eTeamType team, int slot) { DropEffectFigures(team, slot); }

void BattleStageView::DropEffectFigures(eTeamType team, int slot)
{
    // Every child of the anchor goes, figures of an earlier fight or view included.
    if (GameObject* anchor = EffectAnchor(team, slot))
        for (const auto& child : anchor->transform().children())
            platform::Destroy(child.get());
    // The entries go even when the anchor is missing, so that handles of this slot stop matching
    // and a later DestroyEffectFigure does nothing.
    std::erase_if(mEffectFigures, [team, slot](const auto& entry) {
        return entry.second.team == team && entry.second.slot == slot;
    });
}

int BattleStageView::EffectFigureCount() const
{
    // Counts living objects instead of taking the map's size, because an entry whose object was
    // destroyed elsewhere stays until its handle or slot is cleared.
    int count = 0;
    for (const auto& [handle, figure] : mEffectFigures)
        count += figure.object.Get() != nullptr ? 1 : 0;
    return count;
}

void BattleStageView::FadeOut(eTeamType team, int slot, float seconds)
{
    if (GameObject* actor = Actor(team, slot))
        EffectManager::Instance()->FadeOutPenel(actor, seconds);
}

void BattleStageView::FadeIn(eTeamType team, int slot, float seconds)
{
    if (GameObject* actor = Actor(team, slot))
        EffectManager::Instance()->FadeInPenel(actor, seconds);
}

// ---- Actions ----

void BattleStageView::HideActionFigures()
{
    wgBattleField* field = mField.Get();
    if (!field)
        return;
    // The area animations play on the last skill figure of a side, whoever stands there.
    for (const auto* skills : { &field->objHeroSkills, &field->objMonsterSkills })
        for (const auto& skill : *skills)
            if (skill)
                skill->gameObject().SetActive(false);
    // Undoes ShowHitEffect for the whole list, since sparks are not tied to a side.
    for (const auto& spark : field->objFXs)
        if (spark)
            spark->gameObject().SetActive(false);
}

void BattleStageView::PlayAnimation(eTeamType team, int slot, Common::HERO_ANIMATION animation, bool loop)
{
    Animate(team, slot, animation, loop, false);
}

void BattleStageView::AddAnimation(eTeamType team, int slot, Common::HERO_ANIMATION animation, bool loop)
{
    Animate(team, slot, animation, loop, true);
}

void BattleStageView::Animate(eTeamType team, int slot, Common::HERO_ANIMATION animation, bool loop, bool queued)
{
    wgBattleField* field = mField.Get();
    if (!field)
        return;
    if (team == kHero) {
        // Hero and monster figures are separate types with matching calls, so each branch repeats
        // the choice: queued adds the animation behind the current one, otherwise it starts at
        // once.
        if (ObjHero* hero = field->HeroFigure(slot))
            queued ? hero->AddAnimation(animation, loop) : hero->PlayAnimation(animation, loop);
    } else if (ObjMonster* monster = field->MonsterFigure(slot)) {
        queued ? monster->AddAnimation(animation, loop) : monster->PlayAnimation(animation, loop);
    }
}

void BattleStageView::Approach(eTeamType team, int slot, eTeamType targetTeam, int targetSlot, float offsetX, float seconds)
{
    GameObject* actor = Actor(team, slot);
    GameObject* target = Actor(targetTeam, targetSlot);
    if (!actor || !target)
        return;
    // The target's position is read once, when the walk starts; a target that moves afterwards is
    // not followed.
    const Vec3 there = target->transform().position();
    // Only the offset is scaled: target x 300, offset -80 and ratio 1.5 lead to 180. The actor
    // takes the target's y but keeps its own z, so walking does not change its depth.
    Tween::MoveTo(actor, { there.x + Scaled(offsetX), there.y, actor->transform().position().z }, seconds)
        .SetEase(platform::Ease::EaseOutSine);
}

void BattleStageView::MoveBy(eTeamType team, int slot, float dx, float seconds, float delay)
{
    if (GameObject* actor = Actor(team, slot))
        Tween::MoveBy(actor, { Scaled(dx), 0, 0 }, seconds).SetEase(platform::Ease::EaseOutSine).SetDelay(delay);
}

void BattleStageView::MoveHome(eTeamType team, int slot, Vec3 home, float seconds)
{
    if (GameObject* actor = Actor(team, slot))
        Tween::MoveTo(actor, { home.x, home.y, actor->transform().position().z }, seconds).SetEase(platform::Ease::EaseOutSine);
}

void BattleStageView::Shake(eTeamType team, int slot, float dx, float seconds, float delay)
{
    if (GameObject* actor = Actor(team, slot))
        Tween::ShakePosition(actor, { Scaled(dx), 0, 0 }, seconds).SetDelay(delay);
}

void BattleStageView::PlaySkill(eTeamType team, int actor, int skillCode, int direction, float delay)
{
    if (ObjSkill* skill = Skill(team, actor))
        skill->Play(skillCode, direction, delay);
}

void BattleStageView::PlaceHitEffect(int fx, Vec3 position)
{
    if (ObjFX* spark = Spark(fx))
        spark->transform().SetPosition(position);
}

void BattleStageView::SetHitEffect(int fx, Common::FX_CODE code, bool flip)
{
    if (ObjFX* spark = Spark(fx))
        spark->SetFXCode(code, flip);
}

void BattleStageView::ShowHitEffect(int fx)
{
    // Only switches the object on. The spark appears with the place and code it was last given, so
    // PlaceHitEffect and SetHitEffect belong before this call.
    if (ObjFX* spark = Spark(fx))
        spark->gameObject().SetActive(true);
}

void BattleStageView::PlaySound(GameSoundManager::GameSound sound)
{
    // The remaining arguments are the same for every battle sound; callers choose only which sound
    // plays.
    GameSoundManager::Instance()->PlaySFX(sound, 1, 0, true);
}

} // namespace velmora
