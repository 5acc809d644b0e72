#include "BattleScreenshotFixture.h"

#include "battle/UIBattle.h"
#include "battle/wgBattleResult.h"
#include "foundation/Common.h"
#include "foundation/net/QRXNetwork.h"
#include "platform/Button.h"
#include "platform/DrawList.h"
#include "platform/PlayerPrefs.h"
#include "platform/UiRenderer.h"
#include "platform/sdl/SdlPainter.h"

#include <cstring>
#include <functional>

namespace velmora::tests {
namespace {

using platform::DrawCommand;
using platform::DrawList;

// The scene "Battle" as the game loads it, painted offscreen on a half-size portrait screen
// (540 x 960): the walk view over the local server's field run, then its result panel.
class WalkViewScreenshotTest : public BattleScreenshotFixture {
protected:
    void SetUp() override
    {
        BattleScreenshotFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadWalkOverSeedField().IsObject()) << "the local server's seed field run";
        battle = platform::FindObjectOfType<UIBattle>();
        ASSERT_NE(battle, nullptr);
        for (int frame = 0; frame < 400 && !battle->objArrowBtn[3]->gameObject().activeInHierarchy(); ++frame)
            Frames(1, 0.05);
        CloseAnyLoading();
        Frames(1);
    }
    // Whether painting the commands picked changes the frame (they are not all covered).
    bool DrawnOnScreen(const Pick& picked)
    {
        const auto [with, plain] = PaintWithAndWithout(platform::UiRenderer::Build(), picked);
        if (!with || !plain)
            return false;
        const size_t bytes = static_cast<size_t>(with->pitch) * static_cast<size_t>(with->h);
        return std::memcmp(with->pixels, plain->pixels, bytes) != 0;
    }
    static Pick Sprite(std::string name)
    {
        return [name](const DrawCommand& command) { return command.kind == DrawCommand::Kind::Image && command.spriteName == name; };
    }

    UIBattle* battle = nullptr;
};

TEST_F(WalkViewScreenshotTest, TheWalkViewShowsThePartyTheArrowsAndTheMinimap)
{
    // The walk view's party above the bottom bar (whose HUD rows hold still pictures of them).
    int walkers = 0;
    for (const auto& command : Commands([](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Figure; }))
        walkers += command.rect.y + command.rect.h <= kHeight - 280 ? 1 : 0;
    EXPECT_EQ(walkers, 4);
    // The start's two open routes offered, the start cell revealed on the minimap and the hero
    // icon on it, all on top.
    EXPECT_EQ(Commands(Sprite("arrow_up")).size(), 2u);
    EXPECT_TRUE(DrawnOnScreen(Sprite("arrow_up")));
    EXPECT_EQ(Commands(Sprite("minimap_cell")).size(), 1u);
    EXPECT_TRUE(DrawnOnScreen(Sprite("minimap_cell")));
    EXPECT_TRUE(DrawnOnScreen(Sprite("minimap_hero")));
}

TEST_F(WalkViewScreenshotTest, TheResultPanelShowsOneRowPerHeroOverTheScene)
{
    battle->mClearData = Parse(R"({"curPartyInfo": [[1480, 1480, 1, 1234, 10, 0, 9], [860, 860, 1, 800, 0, 50, 5],
        [1020, 0, 99, 56, 5, 0, 2], [1290, 1290, 1, 0, 0, 0, 1]],
        "chestDivide": [[0, 0, [301001, 301001]], [0, 0, [301010]], [0, 0, []], [0, 0, []]]})");
    battle->OpenBattleResult();
    Frames(2);
    ASSERT_TRUE(battle->BattleResult->gameObject().activeInHierarchy());
    const DrawList texts = Commands([](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Text; });
    int letters = 0;
    for (const auto& text : texts)
        for (const auto& run : text.runs)
            letters += run.text == "S" || run.text == "A" || run.text == "B" || run.text == "C" ? 1 : 0;
    EXPECT_EQ(letters, 4) << "a rank letter per row";
    EXPECT_TRUE(DrawnOnScreen([](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Text; }));
}

} // namespace
} // namespace velmora::tests
