#pragma once

#include "battle/BattleFixture.h"
#include "battle/wgBattle.h"
#include "battle/wgBattleField.h"
#include "battle/wgBattleHeroInfoList.h"
#include "foundation/PopupManager.h"
#include "foundation/net/QRXNetwork.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

namespace velmora::testing {

// The scene "Battle" loaded from its file over a run in the store, its stage and engine at
// hand: the fixture's own engine is dropped, and `field` is the scene's. The party's HUD rows
// and the end callback are added as the battle screen adds them.
class BattleSceneFixture : public BattleFixture {
protected:
    // The local server's area of four monsters.
    static constexpr int kFourMonsterArea = 16;
    static constexpr int kBattleSceneIndex = 4;

    void SetUp() override
    {
        BattleFixture::SetUp();
        driver.reset();
        platform::Destroy(fieldObject);
        fieldObject = nullptr;
        field = nullptr;
        Frames(1);
        platform::SceneManager::ClearRegistrations();
        platform::Template::InstallSceneLoader();
        platform::SceneManager::RegisterScene(kBattleSceneIndex, "Battle");
    }
    void TearDown() override
    {
        platform::Time::SetTimeScale(1);
        platform::SceneManager::ClearRegistrations();
        BattleFixture::TearDown();
    }

    // The local server's whole field run in the store (the tutorial off) and the scene loaded
    // over it, walk view and stage as the game loads them; the field's record, null when unread.
    platform::Json LoadWalkOverSeedField()
    {
        platform::PlayerPrefs::SetInt("Tutorial", -1);
        const platform::Json seed = SetSeedFieldRun();
        if (!seed.IsObject())
            return platform::Json();
        platform::SceneManager::LoadScene("Battle", platform::LoadSceneMode::Additive);
        Frames(1);
        return seed;
    }
    // The local server's whole field run in the store, as its field entry leaves it; the
    // field's record, null when unread.
    platform::Json SetSeedFieldRun()
    {
        const platform::Json seed = SeedField();
        if (!seed.IsObject())
            return platform::Json();
        store->mIsDungeon = false;
        store->mFieldInfo.AreaInfo = seed.Clone();
        store->mFieldInfo.FieldCode = 1010001;
        store->mFieldInfo.PartyInfo = seed["parties"].Clone();
        store->mFieldInfo.CurrentPartyInfo = store->GetCurrentPartyInfo();
        QRXNetwork::Instance();
        return seed;
    }

    // Loads the scene over the run set in the store; false when its stage cannot be found.
    bool LoadBattle()
    {
        platform::SceneManager::LoadScene("Battle", platform::LoadSceneMode::Additive);
        Frames(1);
        root = platform::GameObject::Find("Battle");
        if (!root)
            return false;
        // The stage alone: the walk view around it, loaded but not yet started, stays out of
        // the fights these tests play, and the popup root is the scene's screen again.
        if (platform::Transform* walk = root->transform().Find("Screen/wgBattleWalk")) {
            walk->gameObject().SetActive(false);
            PopupManager::SetRootTransform(walk->parent());
        }
        stage = root->GetComponentInChildren<wgBattle>(true);
        field = stage ? stage->_wgBattleField.Get() : nullptr;
        return field != nullptr;
    }
    // One HUD row per party member and the stage's end callback, as the battle screen does it.
    void AddHeroRowsAndEndCallback()
    {
        for (const platform::Json& member : store->mFieldInfo.PartyInfo.Items())
            field->heroInfoList->AddHeroInfoNode(member);
        stage->SetBattleEndCallback([this] { ++stageEnds; });
    }
    // The stage becomes active for a fight, and its first frame runs.
    void Activate()
    {
        stage->gameObject().SetActive(true);
        Frames(1, 0.02);
    }
    // Frames of 0.05 s until the fight has started (after the slide and the pause).
    void RunUntilFighting()
    {
        for (int frame = 0; frame < 200 && !field->IsFighting(); ++frame)
            Frames(1, 0.05);
    }
    // Frames of 0.05 s of real time.
    void RunFor(double seconds) { Frames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }

    platform::GameObject* root = nullptr;
    wgBattle* stage = nullptr;
    int stageEnds = 0;
};

} // namespace velmora::testing
