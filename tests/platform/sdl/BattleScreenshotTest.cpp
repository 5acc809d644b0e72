#include "BattleScreenshotFixture.h"

#include "battle/wgBattleInfoListNode.h"
#include "battle/wgBattleMonsterInfoList.h"
#include "battle/wgDamage.h"
#include "foundation/Common.h"
#include "platform/DrawList.h"
#include "platform/Image.h"
#include "platform/sdl/SdlPainter.h"

#include <algorithm>
#include <functional>
#include <string>

namespace velmora::tests {
namespace {

using platform::DrawCommand;
using platform::DrawList;

// The scene "Battle" mid-fight, painted offscreen on a half-size portrait screen (540 x 960):
// the local server's party against its four monsters, with numbers in flight.
class BattleScreenshotTest : public BattleScreenshotFixture {
protected:
    void SetUp() override
    {
        BattleScreenshotFixture::SetUp();
        if (HasFatalFailure())
            return;
        Common::InitScreenRatio();
        SetRunFromSeed(kFourMonsterArea);
        ASSERT_TRUE(LoadBattle());
        field->SetRandom(BattleRandom(20240611));
        AddHeroRowsAndEndCallback();
        Activate();
        RunUntilFighting();
        // On until a number floats over a combatant.
        for (int frame = 0; frame < 400 && !NumberShown(); ++frame)
            Frames(1, 0.05);
        ASSERT_TRUE(NumberShown());
    }
    bool NumberShown() const
    {
        for (const auto* side : { &field->objHeroDamages, &field->objMonsterDamages })
            for (const auto& number : *side)
                if (number->objPanel->activeInHierarchy() && number->imgDamageNum[0]->gameObject().activeInHierarchy())
                    return true;
        return false;
    }

    uint32_t Pixel(const SDL_Surface* frame, int x, int y) const
    {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch)[x];
    }
    // The frame painted with and without the commands picked: how many of them change at least
    // the share of the pixels inside their own rectangle (a picture most of them, a text a
    // few), so that what is drawn later over them does not count as theirs.
    int DrawnOnScreen(const Pick& picked, double share = 0.5)
    {
        const DrawList all = platform::UiRenderer::Build();
        const auto [with, plain] = PaintWithAndWithout(all, picked);
        EXPECT_NE(with, nullptr);
        EXPECT_NE(plain, nullptr);
        if (!with || !plain)
            return 0;
        int drawn = 0;
        for (const auto& command : all) {
            if (!picked(command))
                continue;
            const auto& r = command.rect;
            const int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(kWidth, static_cast<int>(r.x + r.w));
            const int y0 = std::max(0, static_cast<int>(r.y)), y1 = std::min(kHeight, static_cast<int>(r.y + r.h));
            int changed = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    changed += Pixel(with.get(), x, y) != Pixel(plain.get(), x, y);
            drawn += changed > share * (x1 - x0) * (y1 - y0) ? 1 : 0;
        }
        return drawn;
    }
};

// The bottom bar's top edge: 560 reference units up, in pixels of the half-size screen.
constexpr float kBarTop = 960 - 280;

bool IsFighter(const DrawCommand& command)
{
    return command.kind == DrawCommand::Kind::Figure
        && (command.skeleton.starts_with("monster") || command.skeleton == "knights" || command.skeleton == "mage"
            || command.skeleton == "rogue");
}
bool IsDigit(const DrawCommand& command)
{
    // The digit fonts are named "<style>_<digit>".
    return command.kind == DrawCommand::Kind::Image && command.spriteName.size() == 3 && command.spriteName[1] == '_';
}
bool IsGauge(const DrawCommand& command)
{
    return command.kind == DrawCommand::Kind::Image && command.spriteName.starts_with("fitness gauge");
}
bool IsBarText(const DrawCommand& command)
{
    return command.kind == DrawCommand::Kind::Text && command.rect.y >= kBarTop && !command.runs.empty()
        && !command.runs.front().text.empty();
}

TEST_F(BattleScreenshotTest, FiguresNumbersAndHudRowsAreDrawn)
{
    // The fighters on the battlefield above the bar, the rows' still pictures of the heroes in
    // it; no figure reaches across its edge.
    int onField = 0, heroesOnField = 0, inBar = 0;
    for (const auto& figure : Commands(IsFighter)) {
        const bool above = figure.rect.y + figure.rect.h <= kBarTop;
        EXPECT_TRUE(above || figure.rect.y >= kBarTop) << figure.skeleton << " at " << figure.rect.y;
        onField += above ? 1 : 0;
        heroesOnField += above && !figure.skeleton.starts_with("monster") ? 1 : 0;
        inBar += figure.rect.y >= kBarTop ? 1 : 0;
    }
    EXPECT_EQ(heroesOnField, 4);
    EXPECT_GE(onField, 5) << "the party and at least one monster";
    EXPECT_EQ(inBar, 4) << "one still picture per hero row";
    EXPECT_GE(DrawnOnScreen(IsFighter), 6) << "most fighters uncovered mid-fight";
    // Their homes: the party on the left, the monsters on the right.
    for (const auto& hero : field->mObjects[0])
        for (const auto& monster : field->mObjects[1])
            EXPECT_LT(hero.vecOriginalPos.x, monster.vecOriginalPos.x) << "hero " << hero.nIdx << ", monster " << monster.nIdx;

    // The digits of a number in flight.
    EXPECT_FALSE(Commands(IsDigit).empty());
    EXPECT_GE(DrawnOnScreen(IsDigit), 1);

    // A HUD row per fighter in the bar: the party's gauges on the left, the monsters' on the
    // right, and the rows' levels, names and hit points.
    const DrawList gauges = Commands(IsGauge);
    EXPECT_EQ(gauges.size(), 8u);
    int left = 0;
    for (const auto& gauge : gauges) {
        EXPECT_GE(gauge.rect.y, kBarTop);
        left += gauge.rect.x + gauge.rect.w < kWidth / 2.0f ? 1 : 0;
    }
    EXPECT_EQ(left, 4);
    EXPECT_EQ(DrawnOnScreen(IsGauge), 8);
    EXPECT_GE(DrawnOnScreen(IsBarText, 0.02), 16) << "texts of eight rows";
}

} // namespace
} // namespace velmora::tests
