#pragma once

#include "foundation/Common.h"
#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
class Transform;
}

namespace velmora {

class ObjHero;
class ObjMonster;
class wgAutoField;
class wgBattle;
class wgBattleHeroInfoList;
class wgBattleInventory;
class wgBattleResult;
class wgFieldClock;
class wgFieldGoal;
class wgMinimap;

// The root of the battle scene, loaded over the lobby for one outing: a field run, in which the
// party walks the field's grid area by area, meets shrines, barrels and monsters, fights on
// the stage and ends with the clear banner and the result panel; or a dungeon run, one fight
// per floor until the party falls or the player leaves. Every step moves on a server answer;
// every wait runs in the scene's scaled time (1.5, or 3 with the speed item).
//
// A step is one at a time: an arrow tap or an automatic step starts nothing while the step
// before it has not ended (the area entered, its event and fight played and the party walked
// on).
//
// Template fields: see Bind.
class UIBattle : public platform::Component {
public:
    // ---- Walk (UIBattle.cpp) ----

    // Idle (0) or walk (1) looping, attack (2) once then idle, for the shown party members.
    void HeroAnimation(int ani);
    // Double speed on or off: the speed button's look and the time scale (3 or 1.5).
    void SpeedChange(bool isSpeed);
    // The speed button: switches double speed while the run goes on.
    void OnClickSpeed();
    // The buy button of the speed item: buys it with crystals, or offers the crystal shop.
    void OnClickBuySpeed();
    void OnTimeItemGetValidTime(const std::string& cmd, const platform::Json& json);
    void OnBuyTimeItem(const std::string& cmd, const platform::Json& json);
    // One step in a direction (up 0, down 1, left 2, right 3), from an arrow or the auto-walk.
    void OnClickArrow(int nIdx);
    void OnEnterArea(const std::string& cmd, const platform::Json& json);
    // Offers the arrows of the current area's open routes (field runs only).
    void ShowArrow();
    void OnFinishStage(const std::string& cmd, const platform::Json& json);
    // Hands the stage finish answer to the result panel.
    void OpenBattleResult();
    // While the stage covers the walk view during a fight, the parts of the walk view that
    // stay on screen through a fight are not drawn; everything else of them goes on as before
    // (their figures, clock and buttons), so they show again exactly as they would have.
    void CoverWalkView(bool covered);

    // ---- Events and fights (UIBattleEvents.cpp) ----

    // The area's picture and caption for mObjectType.
    void SetEvent();
    // Opens the battle stage.
    void BattleStart();
    // The stage's end: tallies, prices the resurrection, reports the fight.
    void BattleEnd();
    void OnFinishBattle(const std::string& cmd, const platform::Json& json);
    void OnDungeonFinishFloor(const std::string& cmd, const platform::Json& json);

    // ---- Dungeon and resurrection (UIBattleDungeon.cpp) ----

    void OnDungeonNextFloor(const std::string& cmd, const platform::Json& json);
    // The floor's fight: a monster area, walked into.
    void EnterNextFloor();
    // The walk view's resurrection button (field runs only).
    void OnClickResurrection();
    void OnResurrection(const std::string& cmd, const platform::Json& json);

    // ---- Timed sequences ----
    platform::Sequence BattleScene_FadeIn();
    platform::Sequence Battle_Move();
    platform::Sequence EndBattleScene();
    platform::Sequence StartEvent();
    platform::Sequence EndEvent();
    platform::Sequence DungeonScene_FadeIn();
    platform::Sequence Dungeon_Move();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "UIBattle"; }

    // Scene elements.
    platform::Ref<platform::GameObject> objPanelfade;
    platform::Ref<platform::Image> imgBackground;
    platform::Ref<platform::Image> imgDistantView;
    platform::Ref<platform::GameObject> objShrine;
    platform::Ref<platform::SkeletonGraphic> objBarrel;
    platform::Ref<platform::GameObject> objDifficulty;
    platform::Ref<platform::GameObject> objEvent;
    platform::Ref<platform::GameObject> objClear;
    std::vector<platform::Ref<platform::Button>> objArrowBtn;
    platform::Ref<platform::Text> txtFieldName;
    platform::Ref<platform::Text> txtDifficulty;
    platform::Ref<platform::Image> imgDifficulty;
    platform::Ref<platform::Button> objBtnBuySpeed;
    platform::Ref<platform::Text> txtBuySpeedCost;
    platform::Ref<platform::Button> btnSpeed;
    platform::Ref<platform::Text> txtSpeedTime;
    platform::Ref<platform::Button> btnResurrection;
    platform::Ref<platform::Text> txtResurrectionCost;
    std::vector<platform::Ref<ObjHero>> mObjHero;
    platform::Ref<ObjMonster> mMonster;
    platform::Ref<wgBattle> mBattle;
    platform::Ref<wgAutoField> wgAutofield;
    platform::Ref<wgBattleHeroInfoList> heroInfoList;
    platform::Ref<platform::GameObject> objMinimap;
    platform::Ref<wgMinimap> minimap;
    platform::Ref<platform::GameObject> objDungeonFloors;
    std::vector<platform::Ref<platform::Text>> txtFloors;
    std::vector<platform::Ref<platform::Text>> txtRanks;
    std::vector<platform::Ref<platform::GameObject>> objFloors;
    platform::Ref<wgBattleInventory> mInven;
    platform::Ref<wgBattleResult> BattleResult;

    // State.
    platform::Ref<platform::GameObject> traHeroParent;
    int mHeroCount = 0;
    platform::Vec3 mBackgroundPos {};
    platform::Vec3 mHeroPos {};
    float mDistance = 240;
    float mFadeTime = 1.0f;
    float mAppearanceTime = 1.2f;
    Common::FIELD_OBJECT_TYPE mObjectType = Common::FIELD_OBJECT_TYPE::start;
    int mChestCode = 0;
    platform::Json mClearData;
    bool mIsClear = false;
    float mCompleteRate = 0;
    std::string mBonusChestCode;
    std::string mBonusStoneCode;
    bool mStartingPoint = true;
    bool mSpeed = false;
    std::string mX2SpeedValidTime;

    // A step was started and its area has not ended yet.
    bool mStepPending = false;
    // The end banner or a failed answer ended the run: the speed no longer changes the time.
    bool mRunOver = false;

    // The skill animations played on the party's figures.
    static constexpr int kSkillHeal = 70023;
    static constexpr int kSkillDefence = 70035;
    static constexpr int kSkillAttack = 70040;
    // Reference lengths of the walk view.
    static constexpr float kBackgroundScroll = 540;
    static constexpr float kWalkOn = 270;
    static constexpr float kLoneHeroStart = 150;
    static constexpr float kLoneHeroStep = 440;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Set-up shared by both runs: the party's figures and HUD rows.
    void SetUpParty();
    void StartField();
    void StartDungeon();
    // A false answer that the run cannot go on without: the info dialog, whose OK leaves.
    void RunFailed(const platform::Json& json);
    void ShowSpeedItem(const std::string& validTime);
    void ShowArrows(bool shown);
    void ShowResurrectionCost();
    // Plays a skill animation on member i's "objSkill".
    void PlaySkill(int i, int skillCode);
    // Member i's HUD row shows its HP against its max HP.
    void ShowHp(int i);
    // Max HP of member i: "abilities"."1" of its party entry.
    int64_t MaxHp(int i) const;
    platform::Json AreaMonsters() const;
    wgFieldGoal* Goal() const;
    wgFieldClock* Clock() const;
    platform::Transform* HeroParent() const;
    // The hero parent back at its start, shifted left by `left` reference lengths, unmirrored.
    void PlaceHeroParent(float left);
    // The background back at its start and the hero parent placed as above, any walk stopped.
    void ResetWalkView(float left);
    // The arrival common to an area and a floor: the scroll and the fade from black, then the
    // event and, for a monster, the fight; otherwise the departure.
    platform::Sequence ArriveAndPlay();

    Subscriptions mSubscriptions;
    // The covered parts' groups and their opacity before they were covered.
    std::vector<std::pair<platform::Ref<platform::CanvasGroup>, float>> mCoveredParts;
};

} // namespace velmora
