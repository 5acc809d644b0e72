#include "battle/BattleSceneFixture.h"
#include "battle/UIBattle.h"
#include "foundation/ModalYesNo.h"
#include "foundation/net/QRXNetwork.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "platform/UiRenderer.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using platform::Json;

// The scene "Battle" as the game loads it, walk view and stage together, over the local
// server's field run in the store (its start in the top-left corner, a monster to its right).
class UIBattleSceneTest : public testing::BattleSceneFixture {
protected:
    void SetUp() override
    {
        BattleSceneFixture::SetUp();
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
    store->mFieldInfo.AreaInfo["areas"][4].Set("obj", Json(static_cast<int>(Common::FIELD_OBJECT_TYPE::monster_rare)));
    stage = battle->mBattle.Get();
    ASSERT_NE(stage, nullptr);

    StepInto(3, 2, Json::Object());
    ASSERT_EQ(battle->mObjectType, c.shrine);
    ASSERT_TRUE(RunUntil([this] { return battle->objArrowBtn[1]->gameObject().activeInHierarchy(); }));
    EXPECT_EQ(store->mFieldInfo.NextBuff, c.shrine);
    EXPECT_FALSE(stage->gameObject().activeSelf()) << "a shrine starts no fight";

    StepInto(1, 5, seed["params"]["2"].Clone());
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

} // namespace
} // namespace velmora
