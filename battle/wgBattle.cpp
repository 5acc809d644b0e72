/*
 * Runs the stage on which a fight is shown, from laying out the figures to handing the end back to
 * the scene. Awake records the template's resting positions and joins the view to the engine,
 * which has to happen before OnEnable moves or resets anything. Start fills the hero figures from
 * the run's party, while OnEnable prepares a fight: layout, monsters, engine records, then the
 * slide. The slide and the BattleStart sequence run side by side over the same mFieldAniTime,
 * after which the sequence starts the engine's turns. The engine's end callback leads to
 * BattleEnd, which deactivates the stage before the scene hears of it.
 */
#include "battle/wgBattle.h"

#include "battle/ObjMonster.h"
#include "battle/wgBattleField.h"
#include "battle/wgBattleMonsterInfoList.h"
#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/EffectManager.h"
#include "foundation/ResourcesManager.h"
#include "heroes/ObjHero.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Tween.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgBattle)

namespace {

using platform::GameObject;
using platform::Json;
using platform::Vec3;

// An unbound parent gives null silently, a missing child gives null with a log entry. SetActive
// below accepts null, so a template lacking one of these pieces still runs without it.
GameObject* ChildOf(const platform::Ref<GameObject>& parent, std::string_view name)
{
    if (!parent)
        return nullptr;
    platform::Transform* child = parent->transform().Find(name);
    if (!child)
        platform::Log::Error("wgBattle: the bottom bar has no \"" + std::string(name) + "\"");
    return child ? &child->gameObject() : nullptr;
}

void SetActive(GameObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}

void SwapLocalPositions(ObjHero* a, ObjHero* b) { Common::SwapPosition(a->transform(), b->transform()); }

} // namespace

void wgBattle::Bind(platform::Binder& b)
{
    b.Ref("objBottomUI", objBottomUI);
    b.Ref("imgDifficulty", imgDifficulty);
    b.Ref("objDungeonFloor", objDungeonFloor);
    b.Ref("txtDungeonFloor", txtDungeonFloor);
    b.Ref("wgBattleField", _wgBattleField);
    b.Ref("wgMonsterInfoList", wgMonsterInfoList);
    b.RefList("mObjHero", mObjHero);
    b.RefList("mObjMonster", mObjMonster);
}

void wgBattle::Awake()
{
    objInventory = ChildOf(objBottomUI, "wgInventory");
    objVs = ChildOf(objBottomUI, "VS");
    objMiniMap = ChildOf(objBottomUI, "Minimap");
    objMonsterList = ChildOf(objBottomUI, "MonsterList");
    if (wgBattleField* field = _wgBattleField.Get()) {
        // World positions, taken before the first slide moves the field. OnEnable returns to them
        // at each fight.
        mBattleFieldPos = field->transform().position();
        if (GameObject* heroes = HeroParent())
            mHeroParentPos = heroes->transform().position();
    }
    // The template's own places, which PlaceMonsters uses as its reference for every later
    // arrangement.
    for (size_t i = 0; i < vecMonsterPos.size() && i < mObjMonster.size(); ++i)
        if (ObjMonster* monster = mObjMonster[i].Get())
            vecMonsterPos[i] = monster->transform().localPosition();
    // The engine records its anchor places here, ahead of InitSetting in OnEnable, which
    // rearranges those anchors.
    if (wgBattleField* field = _wgBattleField.Get()) {
        field->InitMonsterEffectPos();
        mView.SetField(field);
        field->SetView(&mView);
    }
}

void wgBattle::OnDestroy()
{
    // The engine outlives the stage only when the stage alone is destroyed.
    if (wgBattleField* field = _wgBattleField.Get())
        if (&field->View() == &mView)
            field->SetView(nullptr);
}

void wgBattle::Start()
{
    const Json& party = DataManager::Instance()->mFieldInfo.PartyInfo;
    // A party that is missing or not a list counts as zero members, so all the hero figures are
    // hidden.
    const int members = party.IsArray() ? static_cast<int>(party.Size()) : 0;
    for (int i = 0; i < static_cast<int>(mObjHero.size()); ++i) {
        ObjHero* hero = mObjHero[i].Get();
        if (!hero)
            continue;
        if (i < members) {
            hero->SetHero(party[i], true);
            hero->gameObject().SetActive(true);
            hero->PlayAnimation(Common::HERO_ANIMATION::HERO_ANIMATION_IDLE, true);
        } else {
            hero->gameObject().SetActive(false);
        }
    }
    // A small party stands in the middle places: with two, the first hero on the second place
    // and the second on the third; alone, the hero on the second place.
    if (mObjHero.size() < 3 || !mObjHero[0] || !mObjHero[1] || !mObjHero[2])
        return;
    // These swaps start from the current places, so they are right for one run only and belong in
    // Start. They follow the same order as the engine's MiddlePlaces; changing one without the
    // other would part the heroes from their skill figures and damage numbers.
    if (members == 2) {
        SwapLocalPositions(mObjHero[2].Get(), mObjHero[1].Get());
        SwapLocalPositions(mObjHero[0].Get(), mObjHero[2].Get());
    } else if (members == 1) {
        SwapLocalPositions(mObjHero[0].Get(), mObjHero[1].Get());
    }
}

void wgBattle::OnEnable()
{
    ShowFloorOrDifficulty();
    SetFightLayout(true);

    // InitSetting reads the same list, so figure, info row and engine record of a monster share
    // one slot number.
    const Json monsters = wgBattleField::MonstersOfThisFight();
    PlaceMonsters(monsters);
    if (wgBattleMonsterInfoList* list = wgMonsterInfoList.Get())
        list->SetMonsterInfo(monsters);

    wgBattleField* field = _wgBattleField.Get();
    if (!field) {
        platform::Log::Error("wgBattle: no battle engine; the fight cannot start");
        return;
    }
    // The slide is relative, so the field must first go back up. With a screen ratio of 1 it ends
    // 1428 below its start; without this reset a second fight would end 2856 below. The hero
    // parent is a child of the field and is moved along with it, so its own position is set
    // afterwards.
    field->transform().SetPosition(mBattleFieldPos);
    if (GameObject* heroes = HeroParent())
        heroes->transform().SetPosition(mHeroParentPos);
    field->InitSetting();
    // The elastic slide swings about its resting place, so the scene below shows through
    // until the slide has ended; from then on the stage covers it.
    const unsigned slide = ++mSlides;
    platform::Tween::MoveBy(&field->gameObject(), { 0, -kFieldDrop * Common::mScreenRatio, 0 }, mFieldAniTime)
        .SetEase(platform::Ease::EaseOutElastic)
        .OnComplete([this, slide] {
            if (slide == mSlides && gameObject().activeInHierarchy())
                SetCovering(true);
        });
    StartSequence(BattleStart());
}

void wgBattle::OnDisable()
{
    SetCovering(false);
    SetFightLayout(false);
    // Both sides fade in again at the next fight.
    SetActive(HeroParent(), false);
    SetActive(MonsterParent(), false);
}

void wgBattle::SetBattleEndCallback(BattleEndCallback BattleEndCB)
{
    mBattleEndCB = std::move(BattleEndCB);
    // The engine's callback goes through BattleEnd rather than straight to the scene, so the stage
    // can hide itself first.
    if (wgBattleField* field = _wgBattleField.Get())
        field->SetBattleEndCallback([this] { BattleEnd(); });
}

void wgBattle::BattleEnd()
{
    // Hidden before the callback runs: a callback that activated the stage for another fight would
    // otherwise see it switched off again.
    gameObject().SetActive(false);
    if (mBattleEndCB)
        mBattleEndCB();
}

platform::Sequence wgBattle::BattleStart()
{
    // The fades are not waited for; they run inside the pause that follows. With the default slide
    // of 1.2 seconds the first turn comes 3.2 seconds after the stage is enabled.
    co_await platform::Wait(mFieldAniTime);
    EffectManager* effects = EffectManager::Instance();
    if (GameObject* heroes = HeroParent())
        effects->FadeInPenel(heroes, kSideFadeTime);
    if (GameObject* monsters = MonsterParent())
        effects->FadeInPenel(monsters, kSideFadeTime);
    co_await platform::Wait(kPauseBeforeTurns);
    if (wgBattleField* field = _wgBattleField.Get())
        field->SetTurn();
}

void wgBattle::SetCovering(bool covering)
{
    // Reports changes only. A stage disabled before its slide has ended never covered the scene,
    // so no false is sent.
    if (mCovering == covering)
        return;
    mCovering = covering;
    if (mCoverCB)
        mCoverCB(covering);
}

GameObject* wgBattle::HeroParent() const
{
    wgBattleField* field = _wgBattleField.Get();
    platform::Transform* heroes = field ? field->transform().Find("Hero") : nullptr;
    return heroes ? &heroes->gameObject() : nullptr;
}

GameObject* wgBattle::MonsterParent() const
{
    ObjMonster* first = mObjMonster.empty() ? nullptr : mObjMonster[0].Get();
    platform::Transform* parent = first ? first->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

void wgBattle::PlaceMonsters(const Json& monsters)
{
    const int count = static_cast<int>(monsters.Size());
    for (int i = 0; i < static_cast<int>(mObjMonster.size()) && i < kSlots; ++i) {
        ObjMonster* monster = mObjMonster[i].Get();
        if (!monster)
            continue;
        // Back to the template place first, since a smaller fight may have left this figure in the
        // middle.
        monster->transform().SetLocalPosition(vecMonsterPos[i]);
        if (i < count) {
            monster->SetMonster(monsters[i]["code"].AsInt(), true);
            monster->gameObject().SetActive(true);
            monster->PlayAnimation(Common::HERO_ANIMATION::HERO_ANIMATION_IDLE, false);
            EffectManager::Instance()->FadeInPenel(&monster->gameObject(), 0.1f);
        } else {
            monster->gameObject().SetActive(false);
        }
    }
    // One or two monsters stand in the middle places.
    auto moveTo = [this](int figure, int place) {
        // Places come from vecMonsterPos, not from where the figures stand, so repeated fights
        // cannot shift them. With two monsters, figure 0 takes place 1 and figure 1 takes place 2.
        if (figure < static_cast<int>(mObjMonster.size()) && mObjMonster[figure])
            mObjMonster[figure]->transform().SetLocalPosition(vecMonsterPos[place]);
    };
    if (count == 2) {
        moveTo(0, 1);
        moveTo(1, 2);
    } else if (count == 1) {
        moveTo(0, 1);
    }
}

void wgBattle::ShowFloorOrDifficulty()
{
    DataManager* store = DataManager::Instance();
    const bool dungeon = store->mIsDungeon;
    // A floor read as "12" is shown as "12F". Outside a dungeon the label is hidden and the
    // difficulty icon takes its turn.
    if (dungeon && txtDungeonFloor)
        txtDungeonFloor->SetText(store->mDungeonInfo.DungeonFloor["floor"].AsString() + "F");
    SetActive(objDungeonFloor.Get(), dungeon);
    if (platform::Image* icon = imgDifficulty.Get()) {
        if (!dungeon) {
            icon->SetSprite(ResourcesManager::GetDifficultyIcon(static_cast<Common::DIFFICULTY>(store->mFieldInfo.Difficulty)));
            icon->SetNativeSize();
        }
        icon->gameObject().SetActive(!dungeon);
    }
}

void wgBattle::SetFightLayout(bool fighting)
{
    // Inventory and minimap belong to walking the field, the VS sign and monster list to fighting;
    // one flag switches both pairs, so they cannot overlap.
    SetActive(objInventory.Get(), !fighting);
    SetActive(objVs.Get(), fighting);
    SetActive(objMiniMap.Get(), !fighting);
    SetActive(objMonsterList.Get(), fighting);
}

} // namespace velmora
