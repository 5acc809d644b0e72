/*
 * Drives a small UI tree through whole frames and checks the outcome in pixels and button clicks.
 * Tests hang objects under the fixture's canvas; DrawUi steps the engine, builds the draw list and
 * paints it for reading back, while Click goes the other way, from SDL's queue through the backend
 * into a step. Object positions count from the screen centre with y up, but pixels and clicks
 * count from the top left with y down, so UI point (x, y) lands on pixel (100 + x, 100 - y).
 */
#include "SdlTestSupport.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/SceneManager.h"
#include "platform/ScrollList.h"
#include "platform/Text.h"
#include "platform/UiRenderer.h"

namespace velmora::tests {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

// A canvas without a scaler over the 200 x 200 offscreen screen: one UI unit is one pixel,
// the world origin is the screen centre and y grows upward.
class SdlUiTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        // The base resets the engine, so it runs before the canvas is created; the other way round
        // the reset would hit a canvas already in place.
        OffscreenTest::SetUp();
        platform::SceneManager::ClearRegistrations();
        mCanvas = GameObject::Create("Canvas");
        mCanvas->AddComponent<platform::Canvas>();
    }
    void TearDown() override
    {
        OffscreenTest::TearDown();
        platform::SceneManager::ClearRegistrations();
    }

    // Hides the free Box of the support header, which returns a draw command: inside this fixture
    // and its tests the name builds a live object with an Image.
    static GameObject* Box(const char* name, GameObject* parent, Vec2 centre, Vec2 size, Color color)
    {
        GameObject* object = GameObject::Create(name, &parent->transform());
        object->transform().SetAnchoredPosition(centre);
        object->transform().SetSizeDelta(size);
        object->AddComponent<platform::Image>()->SetColor(color);
        return object;
    }

    // Runs a frame (layout included) and paints what the UI draws.
    void DrawUi()
    {
        // Layout runs in this step, so it precedes Build, which then sees the positions and sizes
        // set since the last frame.
        platform::Engine::Step(1.0 / 60);
        Draw(platform::UiRenderer::Build());
    }

    // Pushes a click through SDL's own queue and runs the frame that handles it.
    void Click(int x, int y)
    {
        // Press and release are both queued before the single step below, so one frame has to
        // handle the whole click.
        for (Uint32 type : { SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP }) {
            SDL_Event event {};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
            // SDL_PushEvent returns 0 for an event dropped by a filter and a negative value on
            // error; 1 means it was queued.
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
        mBackend->ProcessEvents();
        platform::Engine::Step(1.0 / 60);
    }

    // Parent for the objects of a test. The fixture does not delete it, and each test gets a new
    // one from SetUp.
    GameObject* mCanvas = nullptr;
};

TEST_F(SdlUiTest, TreeIsPaintedWhereItsObjectsAre)
{
    Box("Red", mCanvas, { -50, 50 }, { 60, 40 }, Color::FromBytes(255, 0, 0));
    Box("Hidden", mCanvas, { 50, 50 }, { 60, 40 }, Color::White())->SetActive(false);
    GameObject* button = Box("Button", mCanvas, { 0, -20 }, { 100, 40 }, Color::FromBytes(0, 0, 255));
    button->AddComponent<platform::Button>();
    GameObject* label = GameObject::Create("Label", &button->transform());
    label->transform().SetSizeDelta({ 100, 40 });
    auto* text = label->AddComponent<platform::Text>();
    text->SetText("OK");
    text->SetFontSize(24);

    GameObject* viewport = Box("Viewport", mCanvas, { 0, -75 }, { 180, 40 }, Color::Black());
    viewport->AddComponent<platform::Mask>();
    auto* scroll = viewport->AddComponent<platform::ScrollList>();
    // Centred on the viewport and 200 high, the content would span screen rows 75..275 and cover
    // the button; the mask has to cut it to the viewport's 40 rows.
    GameObject* content = Box("Content", viewport, { 0, 0 }, { 160, 200 }, Color::FromBytes(0, 255, 0));
    scroll->SetContent(content);
    DrawUi();

    EXPECT_EQ(At(50, 50).r, 255);          // screen rectangle 20..80 x 30..70
    EXPECT_EQ(InkIn(20, 30, 80, 70), 60 * 40);
    EXPECT_EQ(InkIn(150, 30, 180, 70), 0); // the hidden object
    EXPECT_EQ(At(55, 105).b, 255);         // the button, 50..150 x 100..140
    // The boxes are pure red, blue, green or black, so a pixel high in all three channels can come
    // from the label alone. The count asks for more than 20 to avoid depending on the exact glyph
    // shapes.
    int white = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (At(x, y).r > 200 && At(x, y).g > 200 && At(x, y).b > 200) {
                ++white;
                EXPECT_TRUE(x >= 50 && x < 150 && y >= 100 && y < 140) << "label ink at " << x << "," << y;
            }
    EXPECT_GT(white, 20);
    // The list's content is clipped by the viewport's mask, 10..190 x 155..195.
    int greenInside = 0, greenOutside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (At(x, y).g == 255 && At(x, y).r == 0)
                (y >= 155 && y < 195 && x >= 10 && x < 190 ? greenInside : greenOutside)++;
    EXPECT_EQ(greenInside, 160 * 40);
    EXPECT_EQ(greenOutside, 0);
}

TEST_F(SdlUiTest, LaterSiblingsCoverEarlierOnesAndReorderingSwapsThem)
{
    // Two overlapping boxes, screen rectangles 40..120 x 40..120 and 80..160 x 80..160, both
    // under a parent, so the order is the children's and not the canvas's.
    GameObject* group = GameObject::Create("Group", &mCanvas->transform());
    group->transform().SetSizeDelta({ 200, 200 });
    GameObject* red = Box("Red", group, { -20, 20 }, { 80, 80 }, Color::FromBytes(255, 0, 0));
    GameObject* blue = Box("Blue", group, { 20, -20 }, { 80, 80 }, Color::FromBytes(0, 0, 255));
    DrawUi();
    EXPECT_EQ(At(100, 100).b, 255) << "the later sibling is on top where they overlap";
    EXPECT_EQ(At(100, 100).r, 0);
    EXPECT_EQ(At(60, 60).r, 255) << "the earlier one still shows where it is not covered";

    blue->transform().SetAsFirstSibling();
    DrawUi();
    EXPECT_EQ(At(100, 100).r, 255) << "after reordering the red box is the later sibling";
    EXPECT_EQ(At(100, 100).b, 0);
    // (140, 140) lies in the blue box outside the overlap, so blue stays visible there in either
    // order.
    EXPECT_EQ(At(140, 140).b, 255);

    red->SetActive(false);
    DrawUi();
    EXPECT_EQ(At(100, 100).b, 255) << "a hidden sibling covers nothing";
    // This quarter belonged to the red box alone, so hiding it leaves the black background.
    EXPECT_EQ(InkIn(40, 40, 80, 80), 0);
}

TEST_F(SdlUiTest, MouseClickThroughSdlPressesTheButtonUnderIt)
{
    int openClicks = 0, coveredClicks = 0;
    GameObject* open = Box("Open", mCanvas, { -40, 40 }, { 60, 40 }, Color::White()); // screen centre (60, 60)
    open->AddComponent<platform::Button>()->onClick = [&] { ++openClicks; };
    GameObject* covered = Box("Covered", mCanvas, { 40, -40 }, { 60, 40 }, Color::White()); // (140, 140)
    covered->AddComponent<platform::Button>()->onClick = [&] { ++coveredClicks; };
    // Spans 100..180 x 110..170, all of the covered button and more. It has no Button of its own
    // and is half transparent, yet as the later sibling it must still take the click.
    Box("Cover", mCanvas, { 40, -40 }, { 80, 60 }, Color::FromBytes(0, 0, 0, 128));
    platform::Engine::Step(1.0 / 60); // the first layout pass

    Click(60, 60);
    EXPECT_EQ(openClicks, 1);
    Click(140, 140);
    EXPECT_EQ(coveredClicks, 0);
    Click(5, 5); // empty screen
    EXPECT_EQ(openClicks, 1);
}

} // namespace
} // namespace velmora::tests
