// The battle scene's set-up, speed item, walk from area to area and the end of a field run.
#include "battle/UIBattle.h"

#include "battle/FieldWalkRules.h"
#include "battle/ObjMonster.h"
#include "battle/SwitchButtonLook.h"
#include "battle/wgAutoField.h"
#include "battle/wgBattle.h"
#include "battle/wgBattleHeroInfoList.h"
#include "battle/wgBattleInventory.h"
#include "battle/wgBattleResult.h"
#include "battle/wgFieldClock.h"
#include "battle/wgFieldGoal.h"
#include "battle/wgMinimap.h"
#include "foundation/CanvasFit.h"
#include "foundation/DataManager.h"
#include "foundation/EffectManager.h"
#include "foundation/GameSceneManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "foundation/TutorialManager.h"
#include "foundation/TweenMove.h"
#include "foundation/net/APIService.h"
#include "foundation/wgChest.h"
#include "foundation/wgTutorial.h"
#include "heroes/ObjHero.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/SkeletonGraphic.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(UIBattle)

using platform::GameObject;
using platform::Json;
using platform::Vec3;
using Type = Common::FIELD_OBJECT_TYPE;

namespace {

// The ordinary pace of a run is 1.5, not 1, and the speed item doubles it to 3. Both are left for
// 1 when the run ends.
constexpr float kTimeScale = 1.5f;
constexpr float kSpeedTimeScale = 3.0f;

// Yields null for an unset parent, a missing child or a child without the component, so callers
// have one result to test.
template<class T>
T* ChildComponent(const platform::Ref<GameObject>& parent, std::string_view name)
{
    platform::Transform* child = parent ? parent->transform().Find(name) : nullptr;
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

// A code sent as a text or a number; nothing for any other kind.
std::string TextOf(const Json& value) { return value.IsString() || value.IsNumber() ? value.AsString() : std::string(); }

GameObject* Child(const platform::Ref<GameObject>& parent, std::string_view name)
{
    platform::Transform* child = parent ? parent->transform().Find(name) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

} // namespace

void UIBattle::Bind(platform::Binder& b)
{
    b.Ref("objPanelfade", objPanelfade);
    b.Ref("imgBackground", imgBackground);
    b.Ref("imgDistantView", imgDistantView);
    b.Ref("objShrine", objShrine);
    b.Ref("objBarrel", objBarrel);
    b.Ref("objDifficulty", objDifficulty);
    b.Ref("objEvent", objEvent);
    b.Ref("objClear", objClear);
    b.RefList("objArrowBtn", objArrowBtn);
    b.Ref("txtFieldName", txtFieldName);
    b.Ref("txtDifficulty", txtDifficulty);
    b.Ref("imgDifficulty", imgDifficulty);
    b.Ref("objBtnBuySpeed", objBtnBuySpeed);
    b.Ref("txtBuySpeedCost", txtBuySpeedCost);
    b.Ref("btnSpeed", btnSpeed);
    b.Ref("txtSpeedTime", txtSpeedTime);
    b.Ref("btnResurrection", btnResurrection);
    b.Ref("txtResurrectionCost", txtResurrectionCost);
    b.RefList("mObjHero", mObjHero);
    b.Ref("mMonster", mMonster);
    b.Ref("mBattle", mBattle);
    b.Ref("wgAutofield", wgAutofield);
    b.Ref("heroInfoList", heroInfoList);
    b.Ref("objMinimap", objMinimap);
    b.Ref("minimap", minimap);
    b.Ref("objDungeonFloors", objDungeonFloors);
    b.RefList("txtFloors", txtFloors);
    b.RefList("txtRanks", txtRanks);
    b.RefList("objFloors", objFloors);
    b.Ref("mInven", mInven);
    b.Ref("BattleResult", BattleResult);
}

// ---- Set-up ----

void UIBattle::Awake()
{
    CanvasFit::Apply(transform().root().gameObject());
    Common::InitScreenRatio();
    PopupManager::SetRootTransform(&transform());
    // The stage and the party's HUD rows belong to the scene around the walk view; the walk
    // view's template does not hold them.
    platform::GameObject& scene = transform().root().gameObject();
    if (!mBattle)
        mBattle = scene.GetComponentInChildren<wgBattle>(true);
    if (!heroInfoList)
        heroInfoList = scene.GetComponentInChildren<wgBattleHeroInfoList>(true);
    // The stage and the toggle are parts of this scene and go with it.
    if (wgBattle* stage = mBattle.Get()) {
        stage->SetBattleEndCallback([this] { BattleEnd(); });
        stage->SetCoverCallback([this](bool covering) { CoverWalkView(covering); });
    }
    if (wgAutoField* walker = wgAutofield.Get())
        walker->SetMoveFieldCallback([this](int direction) { OnClickArrow(direction); });
    platform::OnClickEach(objArrowBtn, [this](int index) { OnClickArrow(index); });
    platform::OnClick(btnSpeed, this, &UIBattle::OnClickSpeed);
    platform::OnClick(objBtnBuySpeed, this, &UIBattle::OnClickBuySpeed);
    platform::OnClick(btnResurrection, this, &UIBattle::OnClickResurrection);
}

void UIBattle::Start()
{
    // The heroes' common parent is taken from the first hero. Walking moves that parent, not the
    // single heroes.
    if (!mObjHero.empty() && mObjHero[0] && mObjHero[0]->transform().parent())
        traHeroParent = &mObjHero[0]->transform().parent()->gameObject();
    // The resting places of the background and the heroes are noted before anything moves.
    // PlaceHeroParent and ResetWalkView measure from them, so steps do not add up to a drift.
    if (imgBackground)
        mBackgroundPos = imgBackground->transform().position();
    if (platform::Transform* parent = HeroParent())
        mHeroPos = parent->position();

    platform::Time::SetTimeScale(kTimeScale);
    // Both listeners are in place before the valid time is requested below, so its answer finds
    // them.
    mSubscriptions.Listen("/timeitem/getValidTime", this, &UIBattle::OnTimeItemGetValidTime);
    mSubscriptions.Listen("/timeitem/buy", this, &UIBattle::OnBuyTimeItem);
    const auto price = DataManager::Instance()->GetProductCP(Common::CRYSTAL_CODE::x2_speed);
    if (price) {
        platform::SetText(txtBuySpeedCost, std::to_string(*price));
    } else {
        platform::Log::Warning("UIBattle: the speed item has no price; it is not offered");
        platform::SetActive(objBtnBuySpeed, false);
    }
    // Hidden until an answer brings a valid time; ShowSpeedItem then decides between this button
    // and the buy button.
    platform::SetActive(btnSpeed, false);
    APIService::GetTimeItemValidTime(Common::TIME_ITEM_CODE::x2_speed);

    if (DataManager::Instance()->mIsDungeon)
        StartDungeon();
    else
        StartField();

    // With -1 as the default, a missing key does not start the tutorial; a stored 1 does.
    if (platform::PlayerPrefs::GetInt(TutorialManager::kPrefKey, -1) == 1) {
        if (wgTutorial* overlay = TutorialManager::Instance()->mWgTutorial.Get()) {
            overlay->transform().SetParent(&transform(), false);
            overlay->transform().SetLocalPosition({ 0, 0, 0 });
            overlay->StartTutorial();
        } else {
            platform::Log::Warning("UIBattle: the battle tutorial is due but there is no tutorial overlay");
        }
    }
}

void UIBattle::OnDestroy()
{
    mSubscriptions.Reset();
    // The cover callback holds a bare pointer to this view, so it is withdrawn before the view is
    // gone.
    if (wgBattle* stage = mBattle.Get())
        stage->SetCoverCallback(nullptr);
}

// Hides parts by alpha instead of deactivating them, so their objects stay active during a fight.
// Each part's former alpha is kept in mCoveredParts, which also serves as the record of whether
// the view is covered.
void UIBattle::CoverWalkView(bool covered)
{
    // The parts a fight leaves on screen; the banners, captions and the fade panel are hidden
    // by then, and dialogs open outside the walk view.
    static constexpr std::string_view kPartsShownInFights[]
        = { "View", "TopBar", "objMinimap", "objDungeonFloors", "wgField", "AutoPanel", "wgInventory" };
    if (!covered) {
        for (auto& [group, alpha] : mCoveredParts)
            if (group)
                group->SetAlpha(alpha);
        mCoveredParts.clear();
        return;
    }
    // A second cover call must not save again: the parts are at alpha 0 by now, and uncovering
    // would restore them to 0.
    if (!mCoveredParts.empty())
        return;
    for (std::string_view name : kPartsShownInFights) {
        platform::Transform* part = transform().Find(name);
        if (!part)
            continue;
        platform::GameObject& object = part->gameObject();
        // A group added here stays on the part and is found again at the next fight.
        platform::CanvasGroup* group = object.GetComponent<platform::CanvasGroup>();
        if (!group)
            group = object.AddComponent<platform::CanvasGroup>();
        mCoveredParts.emplace_back(group, group->alpha());
        group->SetAlpha(0);
    }
}

void UIBattle::SetUpParty()
{
    const Json party = DataManager::Instance()->mFieldInfo.PartyInfo;
    // The count is capped by the hero objects in the scene: five party entries with three objects
    // give 3, and party info that is no array gives 0. The walking animations and the placement of
    // the party rely on this number.
    mHeroCount = static_cast<int>(std::min<size_t>(party.IsArray() ? party.Size() : 0, mObjHero.size()));
    for (int i = 0; i < static_cast<int>(mObjHero.size()); ++i) {
        ObjHero* hero = mObjHero[i].Get();
        if (!hero)
            continue;
        if (i < mHeroCount) {
            hero->SetHero(party[static_cast<size_t>(i)], true);
            if (wgBattleHeroInfoList* list = heroInfoList.Get())
                list->AddHeroInfoNode(party[static_cast<size_t>(i)]);
        }
        // Objects past the party's size are switched off, so a smaller party leaves no empty
        // figures.
        hero->gameObject().SetActive(i < mHeroCount);
    }
}

void UIBattle::StartField()
{
    DataManager* store = DataManager::Instance();
    const DataManager::FieldInfo& run = store->mFieldInfo;
    platform::SetActive(btnResurrection, true);
    platform::SetActive(objMinimap, true);
    platform::SetActive(objDungeonFloors, false);
    // The act is the two digits above the last four: 1030005 / 10000 is 103, and 103 % 100 is 3.
    const int act = run.FieldCode / 10000 % 100;
    if (imgBackground)
        imgBackground->SetSprite(ResourcesManager::GetActBackground(act));
    if (imgDistantView)
        imgDistantView->SetSprite(ResourcesManager::GetActDistantView(act));
    platform::SetText(txtFieldName, platform::Localization::Get("field_" + std::to_string(run.FieldCode)));
    platform::SetText(txtDifficulty, platform::Localization::Get("difficulty_" + std::to_string(run.Difficulty)));
    if (imgDifficulty)
        imgDifficulty->SetSprite(ResourcesManager::GetDifficultyIcon(static_cast<Common::DIFFICULTY>(run.Difficulty)));
    GameSoundManager::Instance()->PlayMusic(GameSoundManager::GameMusic::bgm_Field);
    mSubscriptions.Listen("/battle/enter/area", this, &UIBattle::OnEnterArea);
    mSubscriptions.Listen("/battle/finish/battle", this, &UIBattle::OnFinishBattle);
    mSubscriptions.Listen("/battle/finish/stage", this, &UIBattle::OnFinishStage);
    mSubscriptions.Listen("/battle/resurrection", this, &UIBattle::OnResurrection);

    SetUpParty();
    // The order of the swaps matters. With places A, B, C the first leaves heroes 0, 1, 2 at A, C,
    // B and the second at B, C, A; the unused third object ends up on A.
    if (mHeroCount == 2 && mObjHero.size() >= 3) {
        // Two heroes stand on the middle places: the first where the second stood, the second
        // where the third stood.
        Common::SwapPosition(mObjHero[1]->transform(), mObjHero[2]->transform());
        Common::SwapPosition(mObjHero[0]->transform(), mObjHero[2]->transform());
    } else if (mHeroCount == 1) {
        PlaceHeroParent(kLoneHeroStart);
    }
    ShowResurrectionCost();

    if (wgMinimap* map = minimap.Get())
        map->SetAreasInfo(run.AreaInfo);
    if (wgFieldGoal* goal = Goal())
        goal->RefreshGoal();
    HeroAnimation(0);
    // Set before the request, so OnEnterArea ignores the answer for the area the run starts in and
    // no walk or event is played for it.
    mStartingPoint = true;
    APIService::EnterArea(run.FieldId, store->mFieldInfo.CurrentAreaId);
    StartSequence(BattleScene_FadeIn());
}

platform::Transform* UIBattle::HeroParent() const { return traHeroParent ? &traHeroParent->transform() : nullptr; }

// Puts the heroes the given distance left of their resting place, stretched by the screen ratio:
// 200 at a ratio of 1.5 moves them 300 to the left. Resetting the scale also undoes the mirroring
// of a step to the left.
void UIBattle::PlaceHeroParent(float left)
{
    if (platform::Transform* parent = HeroParent()) {
        parent->SetPosition(mHeroPos + Vec3 { -left * Common::mScreenRatio, 0, 0 });
        parent->SetLocalScale({ 1, 1, 1 });
    }
}

wgFieldGoal* UIBattle::Goal() const { return ChildComponent<wgFieldGoal>(objMinimap, "Goal"); }

wgFieldClock* UIBattle::Clock() const { return ChildComponent<wgFieldClock>(objMinimap, "Clock"); }

// 0 is idle, 1 is walk and 2 is one attack with idle queued behind it; other numbers leave the
// heroes as they are.
void UIBattle::HeroAnimation(int ani)
{
    using Animation = Common::HERO_ANIMATION;
    for (int i = 0; i < mHeroCount && i < static_cast<int>(mObjHero.size()); ++i) {
        ObjHero* hero = mObjHero[i].Get();
        if (!hero)
            continue;
        switch (ani) {
        case 0: hero->PlayAnimation(Animation::HERO_ANIMATION_IDLE, true); break;
        case 1: hero->PlayAnimation(Animation::HERO_ANIMATION_WALK, true); break;
        case 2:
            hero->PlayAnimation(Animation::HERO_ANIMATION_ATTACK, false);
            hero->AddAnimation(Animation::HERO_ANIMATION_IDLE, true);
            break;
        default: break;
        }
    }
}

// Opens the run: the fade panel clears, the difficulty banner shows for mAppearanceTime and fades,
// then the auto-walk panel and the arrows appear. The arrows come last so that the player is
// offered a step after the banner has gone.
platform::Sequence UIBattle::BattleScene_FadeIn()
{
    EffectManager* effects = EffectManager::Instance();
    effects->FadeOutPenel(objPanelfade.Get(), mFadeTime);
    co_await platform::Wait(1);
    platform::SetActive(objDifficulty, true);
    co_await platform::Wait(mAppearanceTime);
    effects->FadeOutPenel(objDifficulty.Get(), 1);
    co_await platform::Wait(1);
    if (wgAutoField* walker = wgAutofield.Get())
        effects->FadeInPenel(&walker->gameObject(), 1);
    ShowArrow();
}

// ---- Speed item ----

void UIBattle::OnTimeItemGetValidTime(const std::string&, const Json& json)
{
    // A valid time that is not a string is taken as empty, which ShowSpeedItem reads as not
    // holding the item.
    if (AnswerSucceeded(json))
        ShowSpeedItem(json["validTime"].IsString() ? json["validTime"].AsString() : std::string());
}

void UIBattle::OnBuyTimeItem(const std::string&, const Json& json)
{
    if (AnswerSucceeded(json)) {
        // A purchase answers with the expiry date nested in "timeItem"; from here it takes the
        // same path as the valid time asked for in Start.
        const Json expiry = json["timeItem"]["expireDate"];
        ShowSpeedItem(expiry.IsString() ? expiry.AsString() : std::string());
    }
}

// The stored time doubles as the flag for holding the item: empty means not held. Holding it shows
// the speed button in place of the buy button and switches the higher speed on at once, without a
// tap.
void UIBattle::ShowSpeedItem(const std::string& validTime)
{
    mX2SpeedValidTime = validTime;
    const bool held = !mX2SpeedValidTime.empty();
    platform::SetActive(btnSpeed, held);
    // The buy button needs a price as well, so an item that cannot be priced is not offered here
    // either.
    platform::SetActive(objBtnBuySpeed, !held && DataManager::Instance()->GetProductCP(Common::CRYSTAL_CODE::x2_speed));
    SpeedChange(held);
}

void UIBattle::Update()
{
    // The countdown stands still without an item and once the run is over.
    if (mX2SpeedValidTime.empty() || mRunOver)
        return;
    const int64_t remaining = DataManager::Instance()->GetRemainSec(mX2SpeedValidTime);
    if (remaining > 0) {
        platform::SetText(txtSpeedTime, Common::ConvertSecToTimeString(remaining));
        return;
    }
    // Emptying the time makes the next frame return early, so the steps of expiry below run once
    // and not every frame.
    mX2SpeedValidTime.clear();
    platform::SetActive(btnSpeed, false);
    platform::SetActive(objBtnBuySpeed, DataManager::Instance()->GetProductCP(Common::CRYSTAL_CODE::x2_speed).has_value());
    SpeedChange(false);
}

void UIBattle::OnClickBuySpeed()
{
    GameSoundManager::PlayButtonSound();
    DataManager* store = DataManager::Instance();
    const auto price = store->GetProductCP(Common::CRYSTAL_CODE::x2_speed);
    if (!price)
        return;
    // Having exactly the price is enough: at a price of 100, 100 crystals send the purchase and 99
    // open the dialog. The buttons change when the answer arrives in OnBuyTimeItem, not here.
    if (store->UserInfo["crystal"].AsDouble() >= *price)
        APIService::BuyTimeItem(Common::TIME_ITEM_CODE::x2_speed);
    else
        PopupManager::Instance()->AddModalNoCrystal(&transform());
}

void UIBattle::OnClickSpeed()
{
    GameSoundManager::PlayButtonSound();
    SpeedChange(!mSpeed);
}

// The one place that switches between the two speeds, used by the button, a new item and its
// expiry, so mSpeed, the button's look and the time scale change together.
void UIBattle::SpeedChange(bool isSpeed)
{
    // After the end banner the run is over: the time scale stays where the end put it.
    if (mRunOver)
        return;
    mSpeed = isSpeed;
    if (platform::Button* button = btnSpeed.Get()) {
        if (platform::Transform* icon = button->transform().Find("imgSpeed"))
            if (auto* shake = icon->gameObject().GetComponent<TweenMove>())
                shake->m_MoveValue.x = isSpeed ? 10.0f : 0.0f;
        ShowSwitchLook(*button, isSpeed);
    }
    platform::Time::SetTimeScale(isSpeed ? kSpeedTimeScale : kTimeScale);
}

// ---- Walking ----

void UIBattle::ShowArrows(bool shown)
{
    // Switches the arrows' common parent; which single arrows are on beneath it is left to
    // ShowArrow.
    if (!objArrowBtn.empty() && objArrowBtn[0] && objArrowBtn[0]->transform().parent())
        objArrowBtn[0]->transform().parent()->gameObject().SetActive(shown);
}

void UIBattle::ShowArrow()
{
    if (DataManager::Instance()->mIsDungeon)
        return;
    // Route i belongs to arrow i, and a nonzero entry opens it: routes of 0, 5, 0, 7 show arrows 1
    // and 3. The indexes are those OnClickArrow receives.
    const Json routes = DataManager::Instance()->GetCurrentAreaInfo()["routes"];
    for (size_t i = 0; i < objArrowBtn.size(); ++i)
        platform::SetActive(objArrowBtn[i], routes[i].AsInt() != 0);
    ShowArrows(true);
}

// Starts a step: the minimap moves first, then the heroes walk off while the server is told of the
// area. The step goes on in OnEnterArea when the answer comes. The auto-walk enters here too,
// through the callback set in Awake.
void UIBattle::OnClickArrow(int nIdx)
{
    // One step at a time: a second tap (or the auto-walk) before the area entered has ended
    // would skip that area, boss included.
    if (mStepPending || mRunOver)
        return;
    mStartingPoint = false;
    GameSoundManager::PlayButtonSound();
    wgMinimap* map = minimap.Get();
    // A refused move returns before the step is marked pending, so the arrows stay usable.
    if (!map || !map->MoveDirection(nIdx))
        return;
    mStepPending = true;
    // The arrows go at once, so the auto-walk toggle sees no arrows to step from either.
    ShowArrows(false);
    DataManager* store = DataManager::Instance();
    // Read after the minimap's move and kept for later: OnEnterArea uses it to look for a barrel's
    // stone, and ArriveAndPlay to choose between a fight and the end of the event.
    mObjectType = static_cast<Type>(store->GetCurrentAreaInfo()["obj"].AsInt());

    Vec3 offset {};
    Vec3 scale { 1, 1, 1 };
    // Direction 0 adds to y, 1 takes from it, 2 goes left and anything else right. The heroes are
    // mirrored for the left alone.
    switch (nIdx) {
    case 0: offset = { 0, mDistance, 0 }; break;
    case 1: offset = { 0, -mDistance, 0 }; break;
    case 2:
        offset = { -mDistance, 0, 0 };
        scale = { -1, 1, 1 };
        break;
    default: offset = { mDistance, 0, 0 }; break;
    }
    if (platform::Transform* parent = HeroParent()) {
        parent->SetLocalScale(scale);
        platform::Tween::MoveBy(&parent->gameObject(), offset * Common::mScreenRatio, mFadeTime);
    }
    HeroAnimation(1);
    APIService::EnterArea(store->mFieldInfo.FieldId, store->mFieldInfo.CurrentAreaId);
}

void UIBattle::OnEnterArea(const std::string&, const Json& json)
{
    // Drops the answer for the starting area and any answer that arrives with no step under way;
    // without this the move would play for a step nobody took.
    if (mStartingPoint || !mStepPending)
        return;
    if (!AnswerSucceeded(json)) {
        RunFailed(json);
        return;
    }
    // Cleared for each area, so a code from an earlier barrel does not carry over.
    mChestCode = 0;
    if (mObjectType == Type::barrel)
        mChestCode = json["params"]["stoneCode"].AsInt();
    StartSequence(Battle_Move());
}

// The scene is rebuilt behind the fade panel: the wait lets the panel close before the heroes and
// background jump back, and the new area's event is set up before ArriveAndPlay opens it again.
platform::Sequence UIBattle::Battle_Move()
{
    ShowArrows(false);
    EffectManager::Instance()->FadeInPenel(objPanelfade.Get(), 1);
    co_await platform::Wait(1);

    // A party of one has its own starting offset, as it does at the start of the run.
    ResetWalkView(mHeroCount == 1 ? kLoneHeroStep : kWalkOn);
    SetEvent();
    if (wgFieldGoal* goal = Goal())
        goal->RefreshGoal();
    co_await ArriveAndPlay();
}

void UIBattle::ResetWalkView(float left)
{
    // The step's walk may still be landing; the scene is set anew from here.
    if (platform::Transform* parent = HeroParent())
        platform::Tween::StopAll(&parent->gameObject());
    // A scroll still running would go on moving the background after it is put back, so it is
    // stopped first.
    if (imgBackground) {
        platform::Tween::StopAll(&imgBackground->gameObject());
        imgBackground->transform().SetPosition(mBackgroundPos);
    }
    PlaceHeroParent(left);
}

platform::Sequence UIBattle::ArriveAndPlay()
{
    // The background slides left while the heroes stand still in their walk animation, which reads
    // as walking to the right.
    if (imgBackground)
        platform::Tween::MoveBy(&imgBackground->gameObject(), { -kBackgroundScroll * Common::mScreenRatio, 0, 0 }, 2 * mFadeTime);
    EffectManager::Instance()->FadeOutPenel(objPanelfade.Get(), 1);
    // The first second covers the fade and the next gives the walk time in full view, before the
    // heroes stop.
    co_await platform::Wait(1);
    co_await platform::Wait(1);

    HeroAnimation(0);
    co_await StartEvent();
    // The three monster kinds lead into a fight, whose end comes back through the callback given
    // to the stage in Awake. Other areas have nothing to wait for and end their event here.
    if (mObjectType == Type::monster_normal || mObjectType == Type::monster_rare || mObjectType == Type::monster_boss) {
        co_await platform::Wait(1);
        BattleStart();
    } else {
        co_await EndEvent();
    }
}

// ---- End of a field run ----

void UIBattle::OnFinishStage(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json)) {
        RunFailed(json);
        return;
    }
    // The whole answer is kept, as the first-clear bonus and the result panel read it after the
    // banner.
    mClearData = json;
    mIsClear = IsTrueFlag(json["isClear"]);
    // The rate and bonus codes are read for a cleared run only; the banner of a failed one shows
    // no chest.
    if (mIsClear) {
        mCompleteRate = json["completeRate"].AsFloat();
        mBonusChestCode = TextOf(json["bonusChestCode"]);
        mBonusStoneCode = TextOf(json["bonusStoneCode"]);
        // A level-up may change what the heroes can do, so their abilities are requested again.
        if (IsTrueFlag(json["levelup"]))
            APIService::GetHeroAbility();
    }
    StartSequence(EndBattleScene());
}

platform::Sequence UIBattle::EndBattleScene()
{
    platform::Time::SetTimeScale(1);
    // From here SpeedChange returns early, so nothing there can lift the time scale from 1 again.
    // New steps and the item countdown stop as well.
    mRunOver = true;
    if (wgFieldClock* clock = Clock())
        clock->ClockEnd();
    GameSoundManager::Instance()->PlayMusic(GameSoundManager::GameMusic::bgm_Clear);
    EffectManager* effects = EffectManager::Instance();

    const FieldWalkRules::Caption caption = FieldWalkRules::EndCaption(mIsClear, mCompleteRate);
    // A failed run shows its caption for 4, fades for 1 and returns to the main scene, with no
    // bonus dialog and no result panel.
    if (!mIsClear) {
        if (auto* text = ChildComponent<platform::Text>(objEvent, "txtEvent")) {
            text->SetText(platform::Localization::Get(caption.term));
            text->SetColor(caption.color);
        }
        if (GameObject* icon = Child(objEvent, "imgEvent"))
            icon->SetActive(false);
        platform::SetActive(objEvent, true);
        co_await platform::Wait(4);
        effects->FadeOutPenel(objEvent.Get(), 1);
        co_await platform::Wait(1);
        GameSceneManager::GoMain();
        co_return;
    }

    if (auto* text = ChildComponent<platform::Text>(objClear, "txtEvent")) {
        text->SetText(platform::Localization::Get(caption.term));
        text->SetColor(caption.color);
    }
    GameObject* glow = Child(objClear, "imgBack");
    auto* chest = ChildComponent<wgChest>(objClear, "wgChest");
    // Without a code neither the chest nor its glow is shown, and the banner carries the caption
    // alone.
    const auto code = FieldWalkRules::BannerCode(mCompleteRate, mBonusChestCode, mBonusStoneCode);
    if (glow)
        glow->SetActive(code.has_value());
    if (chest)
        chest->gameObject().SetActive(code.has_value());
    if (code) {
        if (chest)
            chest->SetChestSprite(static_cast<Common::CHEST_CODE>(*code), 1);
        // Each loop adds another full turn to the last one, and -1 keeps it turning without an
        // end.
        if (glow)
            platform::Tween::RotateZBy(glow, 360, 10).SetLoops(-1, platform::Tween::Loop::Incremental);
    }
    platform::SetActive(objClear, true);
    co_await platform::Wait(4);
    effects->FadeOutPenel(objClear.Get(), 1);
    co_await platform::Wait(1);

    // On a first clear the result panel waits for the bonus dialog, which opens it through the
    // callback.
    if (IsTrueFlag(mClearData["firstClear"]))
        PopupManager::Instance()->AddModalClearBonus(&transform(), mClearData["firstClearRewardCP"].AsInt(),
            [self = platform::Ref<UIBattle>(this)] {
                // The callback runs later, so it holds a Ref and checks that the scene is still
                // there before using it.
                if (UIBattle* scene = self.Get())
                    scene->OpenBattleResult();
            });
    else
        OpenBattleResult();
}

void UIBattle::OpenBattleResult()
{
    if (wgBattleResult* panel = BattleResult.Get())
        panel->SetResultInfo(mClearData);
}

// The common way out when entering an area or finishing the stage fails. The guard lets the first
// failure through and no more, so two failed answers do not stack two dialogs, and none opens over
// an ending that has begun.
void UIBattle::RunFailed(const Json& json)
{
    if (mRunOver)
        return;
    mRunOver = true;
    // The answer's own message is shown if it is a string with text in it; a missing, empty or
    // other value gives the general failure text.
    const std::string message = json["message"].IsString() && !json["message"].AsString().empty()
        ? json["message"].AsString()
        : platform::Localization::Get("battle_failed");
    platform::Log::Warning("UIBattle: the run cannot go on: " + message);
    // The callback captures nothing, so it does not depend on this view still existing. The time
    // scale is not part of the scene, so it is put back to 1 before leaving for the main one.
    PopupManager::Instance()->AddModalInfo(&transform(), message, [] {
        platform::Time::SetTimeScale(1);
        GameSceneManager::GoMain();
    });
}

} // namespace velmora
