#pragma once

#include "battle/BattleStageView.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::platform {
class GameObject;
class Image;
class Text;
}

namespace velmora {

class ObjHero;
class ObjMonster;
class wgBattleField;
class wgBattleMonsterInfoList;

// The battle stage: the panel one fight is shown on. The battle scene activates it for each
// fight; it places the party and the fight's monsters, labels the difficulty or the dungeon
// floor, switches the bottom bar to its fight layout, lets the engine build its combatants,
// slides the battlefield in and starts the engine's turn loop. When the engine reports the
// end of the fight the stage hides itself and hands the end on to the scene. What the fight
// shows plays on the stage's figures through its view, which the engine gets when the stage
// is made.
//
// Template fields: "objBottomUI", "imgDifficulty", "objDungeonFloor", "txtDungeonFloor",
// "wgBattleField", "mObjHero", "mObjMonster", "wgMonsterInfoList".
class wgBattle : public platform::Component {
public:
    using BattleEndCallback = std::function<void()>;
    // Called with true once the stage has slid in and covers the scene below it, and with
    // false as it leaves, before it hides.
    using CoverCallback = std::function<void(bool covering)>;

    static constexpr int kSlots = 4;

    // Keeps the scene's end callback and makes this stage the engine's end callback.
    void SetBattleEndCallback(BattleEndCallback BattleEndCB);
    // The engine's end of a fight: the stage hides itself, then the scene's callback runs.
    void BattleEnd();
    // Keeps the callback told when the stage starts and stops covering the scene below it.
    void SetCoverCallback(CoverCallback coverCB) { mCoverCB = std::move(coverCB); }
    // The stage has slid in and covers the scene below it.
    bool Covering() const { return mCovering; }
    // The wait for the slide, the fade-in of both sides, a pause, then the engine's turns.
    platform::Sequence BattleStart();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgBattle"; }

    platform::Ref<platform::GameObject> objBottomUI;
    platform::Ref<platform::GameObject> objInventory;
    platform::Ref<platform::GameObject> objVs;
    platform::Ref<platform::GameObject> objMiniMap;
    platform::Ref<platform::GameObject> objMonsterList;
    platform::Ref<platform::Image> imgDifficulty;
    platform::Ref<platform::GameObject> objDungeonFloor;
    platform::Ref<platform::Text> txtDungeonFloor;
    platform::Ref<wgBattleField> _wgBattleField;
    // The monster rows of the bottom bar's monster list.
    platform::Ref<wgBattleMonsterInfoList> wgMonsterInfoList;
    std::vector<platform::Ref<ObjHero>> mObjHero;
    std::vector<platform::Ref<ObjMonster>> mObjMonster;
    std::array<platform::Vec3, kSlots> vecMonsterPos {};
    platform::Vec3 mBattleFieldPos {};
    platform::Vec3 mHeroParentPos {};
    BattleEndCallback mBattleEndCB;
    float mFieldAniTime = 1.2f;

    // How far above its resting place the battlefield starts, in reference lengths.
    static constexpr float kFieldDrop = 1428;
    // The fade-in of both sides and the pause before the first turn (seconds).
    static constexpr float kSideFadeTime = 1;
    static constexpr float kPauseBeforeTurns = 2;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::GameObject* HeroParent() const;
    platform::GameObject* MonsterParent() const;
    void PlaceMonsters(const platform::Json& monsters);
    void ShowFloorOrDifficulty();
    void SetFightLayout(bool fighting);
    void SetCovering(bool covering);

    BattleStageView mView;
    CoverCallback mCoverCB;
    bool mCovering = false;
    // Counts the slides, so that only the latest one's end starts covering.
    unsigned mSlides = 0;
};

} // namespace velmora
