#include "battle/BattleSceneFixture.h"
#include "battle/BattleRandom.h"
#include "battle/ObjSkill.h"
#include "battle/UIBattle.h"
#include "battle/wgAutoField.h"
#include "battle/wgMinimap.h"
#include "foundation/GameSceneManager.h"
#include "foundation/ModalYesNo.h"
#include "foundation/TutorialManager.h"
#include "foundation/wgTutorial.h"
#include "foundation/net/QRXNetwork.h"
#include "heroes/ObjHero.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/SkeletonGraphic.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/UiRenderer.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velmora {
namespace {

// A seed of the fight in which the walk view is covered and uncovered.
constexpr uint64_t kDefeatSeed = 1;

using platform::Json;

// The scene "Battle" as the game loads it, walk view and stage together, over the local
// server's field run in the store (its start in the top-left corner, a monster to its right).
class UIBattleSceneTest : public testing::BattleSceneFixture {
protected:
    void SetUp() override
    {
        BattleSceneFixture::SetUp();
        SetPrice(Common::CRYSTAL_CODE::resurrection_1, 10);
        SetPrice(Common::CRYSTAL_CODE::resurrection_2, 30);
        SetPrice(Common::CRYSTAL_CODE::x2_speed, 50);
        store->UserInfo.Set("crystal", Json(1000));
        seed = LoadWalkOverSeedField();
        ASSERT_TRUE(seed.IsObject()) << "the local server's seed field run";
        battle = platform::FindObjectOfType<UIBattle>();
        ASSERT_NE(battle, nullptr);
    }
    static size_t Sent(std::string_view path)
    {
        size_t count = 0;
        for (const auto& request : QRXNetwork::Instance()->QueuedRequests())
            count += request.cmd == path ? 1 : 0;
        return count;
    }
    // Frames of 0.05 s of real time until the condition holds; the cap only stops a broken test.
    bool RunUntil(const std::function<bool()>& condition)
    {
        for (int frame = 0; frame < 20000 && !condition(); ++frame)
            Frames(1, 0.05);
        CloseAnyLoading();
        return condition();
    }

    // A tap on the arrow of the direction and the server's answer for the area it leads to.
    void StepInto(int arrow, int areaId, const Json& params)
    {
        ASSERT_TRUE(RunUntil([this, arrow] { return battle->objArrowBtn[arrow]->gameObject().activeInHierarchy(); }));
        ASSERT_TRUE(platform::ui::Tap(battle->objArrowBtn[arrow]));
        Json answer = Json::Object();
        answer.Set("result", Json(true));
        answer.Set("areaId", Json(areaId));
        answer.Set("params", params);
        EventManager::TriggerEvent("/battle/enter/area", "/battle/enter/area", answer);
    }

    // Whether the frame drawn now shows the text.
    static bool Draws(const std::string& text)
    {
        const platform::DrawList list = platform::UiRenderer::Build();
        return std::ranges::any_of(list, [&text](const platform::DrawCommand& command) {
            return command.kind == platform::DrawCommand::Kind::Text && !command.runs.empty() && command.runs[0].text == text;
        });
    }
    // The skill figure over member i's walk-view figure.
    ObjSkill* SkillOver(int i) const
    {
        platform::Transform* child = battle->mObjHero[static_cast<size_t>(i)]->transform().Find("objSkill");
        return child ? child->gameObject().GetComponent<ObjSkill>() : nullptr;
    }
    bool NextStepOffered() const
    {
        return battle->objArrowBtn[0]->transform().parent()->gameObject().activeInHierarchy();
    }

    Json seed;
    UIBattle* battle = nullptr;
};

// The stage covers the whole walk view once it rests in place; until then its elastic slide
// lets the walk view show through, and from the frame it hides the walk view shows again.
// A defeat dialog and a resurrection inside the fight change nothing of that.
TEST_F(UIBattleSceneTest, TheWalkViewIsNotDrawnWhileTheStageCoversIt)
{
    stage = battle->mBattle.Get();
    ASSERT_NE(stage, nullptr);
    // Seeded, so the fight goes the same way every run: the own hero is struck before it wins.
    ASSERT_NE(stage->_wgBattleField.Get(), nullptr);
    stage->_wgBattleField->SetRandom(BattleRandom(kDefeatSeed));
    // The field's name on the walk view's top bar tells whether the walk view is drawn.
    const std::string fieldName = "Whispering Meadow";
    battle->txtFieldName->SetText(fieldName);
    // The own hero goes in with one hit point, the others fallen: the fight's first blow on
    // it opens the defeat dialog.
    store->SetBattleHP(0, 1);
    for (int member = 1; member < static_cast<int>(store->mFieldInfo.CurrentPartyInfo.Size()); ++member)
        store->SetBattleHP(member, 0);

    StepInto(3, 2, seed["params"]["2"].Clone());
    ASSERT_TRUE(RunUntil([this] { return stage->gameObject().activeSelf(); }));
    EXPECT_TRUE(Draws(fieldName));
    Frames(1, 0.05);
    EXPECT_FALSE(stage->Covering()) << "mid-slide";
    EXPECT_TRUE(Draws(fieldName));

    ASSERT_TRUE(RunUntil([this] { return stage->Covering(); }));
    wgBattleField* engine = stage->_wgBattleField.Get();
    EXPECT_EQ(engine->transform().position().y, stage->mBattleFieldPos.y - wgBattle::kFieldDrop * Common::mScreenRatio)
        << "at rest";
    EXPECT_FALSE(Draws(fieldName));

    ModalYesNo* defeat = nullptr;
    ASSERT_TRUE(RunUntil([&defeat] { return (defeat = platform::FindObjectOfType<ModalYesNo>()) != nullptr; }));
    Frames(1, 0.05);
    EXPECT_TRUE(stage->Covering());
    ASSERT_FALSE(defeat->txtTitle->text().empty());
    EXPECT_TRUE(Draws(defeat->txtTitle->text())) << "the dialog shows over the covered walk view";
    ASSERT_TRUE(platform::ui::Tap(defeat->btnCP));
    EventManager::TriggerEvent("/battle/resurrection", "/battle/resurrection",
        Json::Object().Set("result", Json(true)).Set("inBattle", Json(1)).Set("justMe", Json(0)));
    Frames(1, 0.05);
    EXPECT_TRUE(stage->Covering()) << "the fight goes on";
    EXPECT_FALSE(Draws(fieldName));

    ASSERT_TRUE(RunUntil([this] { return !stage->gameObject().activeSelf(); })) << "the fight ends";
    EXPECT_FALSE(stage->Covering());
    EXPECT_TRUE(Draws(fieldName)) << "in the frame the stage hides";
    for (const char* part : { "View", "TopBar", "objMinimap", "wgField", "AutoPanel", "wgInventory" }) {
        const auto* group = battle->transform().Find(part)->gameObject().GetComponent<platform::CanvasGroup>();
        ASSERT_NE(group, nullptr) << part;
        EXPECT_EQ(group->alpha(), 1) << part;
    }
}

TEST_F(UIBattleSceneTest, AStepIntoAMonsterAreaOpensTheStageAndTheFightIsReported)
{
    stage = battle->mBattle.Get();
    ASSERT_NE(stage, nullptr) << "the walk view found the scene's stage";
    EXPECT_TRUE(battle->transform().root().IsChildOf(stage->transform().root()));
    EXPECT_NE(battle->heroInfoList.Get(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return battle->objArrowBtn[3]->gameObject().activeInHierarchy(); }));
    EXPECT_EQ(Sent("/battle/enter/area"), 1u) << "the start area";

    StepInto(3, 2, seed["params"]["2"].Clone());
    ASSERT_EQ(Sent("/battle/enter/area"), 2u);

    ASSERT_TRUE(RunUntil([this] { return stage->gameObject().activeSelf(); })) << "the stage opens for the fight";
    ASSERT_TRUE(RunUntil([] { return Sent("/battle/finish/battle") == 1; })) << "the fight's end is reported";
    EXPECT_FALSE(stage->gameObject().activeSelf());
}

struct ShrineCase {
    const char* name;
    Common::FIELD_OBJECT_TYPE shrine;
    size_t buffsPerHero;
};

class UIBattleShrine : public UIBattleSceneTest, public ::testing::WithParamInterface<ShrineCase> { };

// A shrine's blessing is kept for the next fight: the fight's heroes start with its stat
// changes, and the blessing is spent there.
TEST_P(UIBattleShrine, BuffReachesTheNextFight)
{
    const ShrineCase& c = GetParam();
    // The area right of the start holds the shrine; the one below it a rare monster.
    store->mFieldInfo.AreaInfo["areas"][1].Set("obj", Json(static_cast<int>(c.shrine)));
    store->mFieldInfo.AreaInfo["areas"][5].Set("obj", Json(static_cast<int>(Common::FIELD_OBJECT_TYPE::monster_rare)));
    stage = battle->mBattle.Get();
    ASSERT_NE(stage, nullptr);

    StepInto(3, 2, Json::Object());
    ASSERT_EQ(battle->mObjectType, c.shrine);
    ASSERT_TRUE(RunUntil([this] { return battle->objArrowBtn[1]->gameObject().activeInHierarchy(); }));
    EXPECT_EQ(store->mFieldInfo.NextBuff, c.shrine);
    EXPECT_FALSE(stage->gameObject().activeSelf()) << "a shrine starts no fight";

    StepInto(1, 6, seed["params"]["2"].Clone());
    ASSERT_TRUE(RunUntil([this] { return stage->gameObject().activeSelf(); })) << "the stage opens for the fight";
    wgBattleField* fight = stage->_wgBattleField.Get();
    ASSERT_NE(fight, nullptr);
    const size_t heroes = store->mFieldInfo.PartyInfo.Size();
    ASSERT_EQ(fight->mObjects[0].size(), heroes);
    for (size_t slot = 0; slot < heroes; ++slot) {
        const auto& effects = fight->mObjects[0][slot].effects;
        ASSERT_TRUE(effects) << "hero " << slot;
        EXPECT_EQ(effects->size(), c.buffsPerHero) << "hero " << slot;
    }
    EXPECT_EQ(store->mFieldInfo.NextBuff, Common::FIELD_OBJECT_TYPE::none) << "spent by this fight";
}

INSTANTIATE_TEST_SUITE_P(Shrines, UIBattleShrine,
    ::testing::Values(ShrineCase { "Attack", Common::FIELD_OBJECT_TYPE::shrine_attack, 4 },
        ShrineCase { "Defence", Common::FIELD_OBJECT_TYPE::shrine_defence, 2 }),
    [](const auto& info) { return std::string(info.param.name); });

struct ShrineSkillCase {
    const char* name;
    Common::FIELD_OBJECT_TYPE shrine;
    int skill;
};

class UIBattleShrineSkill : public UIBattleSceneTest, public ::testing::WithParamInterface<ShrineSkillCase> { };

// Each living member plays the shrine's skill over its walk-view figure; a fallen one does not.
TEST_P(UIBattleShrineSkill, PlaysOverEveryLivingMember)
{
    const ShrineSkillCase& c = GetParam();
    store->mFieldInfo.AreaInfo["areas"][1].Set("obj", Json(static_cast<int>(c.shrine)));
    const int members = static_cast<int>(store->mFieldInfo.PartyInfo.Size());
    ASSERT_GE(members, 2);
    const int fallen = members - 1;
    store->mFieldInfo.CurrentPartyInfo[static_cast<size_t>(fallen)].SetAt(1, Json(0));
    store->mFieldInfo.CurrentPartyInfo[static_cast<size_t>(fallen)].SetAt(2, Json(99));

    StepInto(3, 2, Json::Object());
    std::vector<bool> played(static_cast<size_t>(members), false);
    ASSERT_TRUE(RunUntil([&] {
        for (int i = 0; i < members; ++i)
            if (ObjSkill* skill = SkillOver(i))
                if (skill->skeletonGraphic->CurrentAnimation(0) == "animation")
                    played[static_cast<size_t>(i)] = true;
        return NextStepOffered();
    }));
    for (int i = 0; i < members; ++i) {
        ObjSkill* skill = SkillOver(i);
        ASSERT_NE(skill, nullptr) << "member " << i;
        EXPECT_EQ(played[static_cast<size_t>(i)], i != fallen) << "member " << i;
        if (i != fallen) {
            ASSERT_NE(skill->skeletonGraphic->skeletonData(), nullptr);
            EXPECT_EQ(skill->skeletonGraphic->skeletonData()->name, "skill " + std::to_string(c.skill));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shrines, UIBattleShrineSkill,
    ::testing::Values(ShrineSkillCase { "Attack", Common::FIELD_OBJECT_TYPE::shrine_attack, UIBattle::kSkillAttack },
        ShrineSkillCase { "Defence", Common::FIELD_OBJECT_TYPE::shrine_defence, UIBattle::kSkillDefence },
        ShrineSkillCase { "Healing", Common::FIELD_OBJECT_TYPE::shrine_healing, UIBattle::kSkillHeal }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIBattleSceneTest, ABarrelOpensAndItsStoneFliesToTheStrip)
{
    store->mFieldInfo.AreaInfo["areas"][1].Set("obj", Json(static_cast<int>(Common::FIELD_OBJECT_TYPE::barrel)));
    platform::SkeletonGraphic* barrel = battle->objBarrel.Get();
    ASSERT_NE(barrel, nullptr);

    Json stone = Json::Object();
    stone.Set("stoneCode", Json(303001));
    StepInto(3, 2, stone);
    bool opened = false;
    ASSERT_TRUE(RunUntil([&] {
        opened = opened || barrel->CurrentAnimation(0) == "animation";
        return NextStepOffered();
    }));
    ASSERT_NE(barrel->skeletonData(), nullptr) << "the barrel has a skeleton to open";
    EXPECT_EQ(barrel->skeletonData()->name, "barrel");
    EXPECT_TRUE(opened);
    EXPECT_EQ(battle->mChestCode, 303001);
}

// While the stage shows a fight it covers the walk view, whose buttons must start nothing: a
// resurrection bought there would be sold at the between-fights price in the middle of one.
TEST_F(UIBattleSceneTest, TheWalkViewsButtonsStartNothingDuringAFight)
{
    stage = battle->mBattle.Get();
    ASSERT_NE(stage, nullptr);
    wgMinimap* minimap = battle->minimap.Get();
    wgAutoField* walker = battle->wgAutofield.Get();
    ASSERT_NE(minimap, nullptr);
    ASSERT_NE(walker, nullptr);
    StepInto(3, 2, seed["params"]["2"].Clone());
    ASSERT_TRUE(RunUntil([this] { return stage->gameObject().activeSelf(); }));
    // A wounded member: the walk view's resurrection has a price.
    store->mFieldInfo.CurrentPartyInfo[0].SetAt(1, Json(1));

    const struct {
        const char* name;
        platform::GameObject* button;
    } buttons[] = {
        { "resurrection", &battle->btnResurrection->gameObject() },
        { "buy speed", &battle->objBtnBuySpeed->gameObject() },
        { "speed", &battle->btnSpeed->gameObject() },
        { "give up", minimap->objBtnGiveup.Get() },
        { "auto-walk", &walker->btnAuto->gameObject() },
        { "arrow", &battle->objArrowBtn[3]->gameObject() },
    };
    const float timeScale = platform::Time::timeScale();
    for (const auto& each : buttons) {
        ASSERT_NE(each.button, nullptr) << each.name;
        EXPECT_FALSE(platform::ui::Tap(each.button)) << each.name;
    }
    EXPECT_EQ(Sent("/battle/resurrection"), 0u);
    EXPECT_EQ(Sent("/timeitem/buy"), 0u);
    EXPECT_EQ(platform::FindObjectOfType<ModalYesNo>(), nullptr) << "no give-up question";
    EXPECT_FALSE(walker->AutoField());
    EXPECT_EQ(platform::Time::timeScale(), timeScale);

    // Once the fight is over the walk view is the player's again.
    ASSERT_TRUE(RunUntil([] { return Sent("/battle/finish/battle") == 1; }));
    EventManager::TriggerEvent("/battle/finish/battle", "/battle/finish/battle", Json::Parse(R"({"result": true})").value);
    ASSERT_TRUE(RunUntil([this] { return NextStepOffered(); }));
    store->mFieldInfo.CurrentPartyInfo[0].SetAt(1, Json(1));
    EXPECT_TRUE(platform::ui::Tap(battle->btnResurrection));
    EXPECT_EQ(Sent("/battle/resurrection"), 1u);
}

// Two runs from the lobby while the battle tutorial is due ("Tutorial" 1): the first ends with
// the tutorial still on its first page, and the next run shows the battle tutorial again.
struct TutorialRunEnd {
    const char* name;
    std::function<void(UIBattle&)> end;
};

class UIBattleTutorialAgain : public testing::BattleSceneFixture, public ::testing::WithParamInterface<TutorialRunEnd> {
protected:
    void SetUp() override
    {
        BattleSceneFixture::SetUp();
        ASSERT_TRUE(SetSeedFieldRun().IsObject());
        platform::PlayerPrefs::SetInt(TutorialManager::kPrefKey, 1);
        lobby = platform::GameObject::Create("UIMain");
        PopupManager::SetRootTransform(&lobby->transform());
        // As the party tutorial leaves it: the battle tutorial next, its overlay in the lobby.
        tutorials = TutorialManager::Instance();
        tutorials->mTutorial = TutorialManager::TUTORIAL::TUTORIAL_BATTLE;
        tutorials->mCurStep = 0;
        ASSERT_NE(tutorials->mWgTutorial.Get(), nullptr);
        tutorials->mWgTutorial->transform().SetParent(&lobby->transform(), false);
        tutorials->mWgTutorial->gameObject().SetActive(false);
    }
    void TearDown() override
    {
        PopupManager::SetRootTransform(nullptr);
        GameSceneManager::objMain.Reset();
        if (TutorialManager* manager = TutorialManager::Existing())
            platform::Destroy(&manager->gameObject());
        if (tutorials && tutorials->mWgTutorial)
            platform::Destroy(&tutorials->mWgTutorial->gameObject());
        BattleSceneFixture::TearDown();
    }
    // The run's scene up and started; its screen, null when it did not open.
    UIBattle* OpenRun()
    {
        GameSceneManager::GoBattle();
        for (int frame = 0; frame < 20 && !platform::FindObjectOfType<UIBattle>(); ++frame)
            Frames(1);
        Frames(1);
        return platform::FindObjectOfType<UIBattle>();
    }
    // The battle tutorial's first page is up over the run's screen.
    void ExpectBattleTutorialOver(UIBattle& battle)
    {
        wgTutorial* overlay = tutorials->mWgTutorial.Get();
        ASSERT_NE(overlay, nullptr) << "the overlay is kept for the next run";
        EXPECT_TRUE(overlay->transform().IsChildOf(battle.transform()));
        EXPECT_TRUE(overlay->gameObject().activeInHierarchy());
        EXPECT_TRUE(overlay->objPanelModalTutorial->activeInHierarchy());
        EXPECT_EQ(overlay->txtDescription->text(), platform::Localization::Get("tutorial_battle_0"));
    }

    platform::GameObject* lobby = nullptr;
    TutorialManager* tutorials = nullptr;
};

TEST_P(UIBattleTutorialAgain, NextRunShowsTheBattleTutorial)
{
    UIBattle* first = OpenRun();
    ASSERT_NE(first, nullptr);
    ExpectBattleTutorialOver(*first);

    GetParam().end(*first);
    // Shown again, the lobby is the popup root once more.
    const auto battleOpen = [] {
        platform::Scene* scene = platform::SceneManager::GetSceneByName("Battle");
        return scene && scene->isLoaded();
    };
    for (int frame = 0; frame < 400 && battleOpen(); ++frame)
        Frames(1, 0.05);
    ASSERT_FALSE(battleOpen());
    ASSERT_TRUE(lobby->activeSelf());
    PopupManager::SetRootTransform(&lobby->transform());
    EXPECT_EQ(platform::PlayerPrefs::GetInt(TutorialManager::kPrefKey, -1), 1);

    UIBattle* next = OpenRun();
    ASSERT_NE(next, nullptr);
    ExpectBattleTutorialOver(*next);
}

INSTANTIATE_TEST_SUITE_P(Ends, UIBattleTutorialAgain,
    ::testing::Values(TutorialRunEnd { "GivenUp", [](UIBattle& battle) { battle.minimap->Giveup(); } },
        TutorialRunEnd { "Lost", [](UIBattle&) {
            EventManager::TriggerEvent("/battle/finish/stage", "/battle/finish/stage",
                Json::Parse(R"({"result": true, "isClear": false})").value);
        } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
