/*
 * Sends pointer input at a button placed at the canvas origin and counts its clicks, while other
 * boxes, groups, masks and canvases are put around it. Tap plays a whole press and returns false
 * when the button cannot take it; Raycast only asks what lies at a point. Tests that need separate
 * down and up events install the EventSystem and feed it through the input queue, handled in a
 * frame, or directly through Process.
 */
#include <ostream>
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/EventSystem.h"
#include "platform/Mask.h"
#include "platform/Ui.h"
#include "UiFixture.h"

using namespace velmora::platform;

namespace {

class ButtonTest : public velmora::testing::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        mButtonObject = Box("Button", mCanvasObject, { 0, 0 }, { 300, 120 });
        mButton = mButtonObject->AddComponent<Button>();
        mButton->onClick = [this] { ++mClicks; };
    }

    GameObject* mButtonObject = nullptr;
    Button* mButton = nullptr;
    int mClicks = 0;
};

} // namespace

TEST_F(ButtonTest, FiresOnceOnTap)
{
    EXPECT_TRUE(ui::Tap(Ref<Button>(mButton)));
    EXPECT_EQ(mClicks, 1);
}

TEST_F(ButtonTest, TapOnAChildLabelReachesTheButton)
{
    GameObject* label = Box("Label", mButtonObject, { 0, 0 }, { 200, 60 });
    EXPECT_TRUE(ui::Tap(label));
    EXPECT_EQ(mClicks, 1);
}

TEST_F(ButtonTest, ALaterSiblingOverItCoversIt)
{
    // Created after the button, so it is the later sibling and lies on top; 400 by 400 hides all
    // of the 300 by 120 button.
    Box("Cover", mCanvasObject, { 0, 0 }, { 400, 400 });
    EXPECT_FALSE(ui::Tap(mButtonObject));
    EXPECT_EQ(mClicks, 0);
}

TEST_F(ButtonTest, AnEarlierSiblingBehindItDoesNotCoverIt)
{
    GameObject* back = Box("Back", mCanvasObject, { 0, 0 }, { 400, 400 });
    // Box adds the object as the last sibling, where it would cover the button, so it has to be
    // moved behind.
    back->transform().SetAsFirstSibling();
    EXPECT_TRUE(ui::Tap(mButtonObject));
    EXPECT_EQ(mClicks, 1);
}

TEST_F(ButtonTest, CoverWithoutRaycastTargetLetsTheTapThrough)
{
    Box("Glow", mCanvasObject, { 0, 0 }, { 400, 400 })->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_TRUE(ui::Tap(mButtonObject));
    EXPECT_EQ(mClicks, 1);
}

namespace {

// The function gets the canvas as well as the button, because some cases switch off something
// above the button and leave the button itself untouched.
struct DisabledCase {
    const char* name;
    void (*disable)(GameObject& button, GameObject& canvas);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DisabledCase. Failures then show the case name instead of raw bytes.
void PrintTo(const DisabledCase& c, std::ostream* out) { *out << c.name; }

class ButtonDisabled : public ButtonTest, public ::testing::WithParamInterface<DisabledCase> { };

const DisabledCase kDisabledCases[] = {
    { "NotInteractable", [](GameObject& b, GameObject&) { b.GetComponent<Button>()->SetInteractable(false); } },
    { "ObjectInactive", [](GameObject& b, GameObject&) { b.SetActive(false); } },
    { "ComponentDisabled", [](GameObject& b, GameObject&) { b.GetComponent<Button>()->SetEnabled(false); } },
    { "ParentInactive",
        [](GameObject& b, GameObject& c) {
            // The button stays active itself; only its new parent is switched off, so the state
            // has to be taken from the whole chain of parents.
            GameObject* panel = GameObject::Create("Panel", &c.transform());
            b.transform().SetParent(&panel->transform());
            panel->SetActive(false);
        } },
    { "GroupNotInteractable", [](GameObject&, GameObject& c) { c.AddComponent<CanvasGroup>()->SetInteractable(false); } },
};

} // namespace

TEST_P(ButtonDisabled, CannotBePressed)
{
    GetParam().disable(*mButtonObject, *mCanvasObject);
    EXPECT_FALSE(ui::Tap(mButtonObject));
    // A click that came late, in the next frame, would be counted as well.
    Frames(1);
    EXPECT_EQ(mClicks, 0);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(ButtonTest, ButtonDisabled, ::testing::ValuesIn(kDisabledCases),
    [](const ::testing::TestParamInfo<DisabledCase>& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, NonBlockingGroupOverItLetsTheTapThrough)
{
    GameObject* overlay = Box("Overlay", mCanvasObject, { 0, 0 }, { 1080, 1920 });
    Box("OverlayChild", overlay, { 0, 0 }, { 500, 500 });
    // Both the overlay and its child lie over the button, so the tap gets through only if the
    // group's setting also applies to the child.
    auto* group = overlay->AddComponent<CanvasGroup>();

    EXPECT_FALSE(ui::Tap(mButtonObject)) << "a blocking overlay covers the button";
    group->SetBlocksRaycasts(false);
    EXPECT_TRUE(ui::Tap(mButtonObject));
    EXPECT_EQ(mClicks, 1);
}

TEST_F(ButtonTest, InvisibleButBlockingGroupStillCovers)
{
    GameObject* overlay = Box("Overlay", mCanvasObject, { 0, 0 }, { 1080, 1920 });
    overlay->AddComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_FALSE(ui::Tap(mButtonObject)) << "alpha alone does not let the pointer through";
}

TEST_F(ButtonTest, ClicksOnlyWhenLiftedOverTheSameButton)
{
    // The button covers y from -60 to 60 and this one from 440 to 560, so each point below hits
    // exactly one of them.
    GameObject* other = Box("Other", mCanvasObject, { 0, 500 }, { 300, 120 });
    int otherClicks = 0;
    other->AddComponent<Button>()->onClick = [&] { ++otherClicks; };
    EventSystem::Install();

    // Down on the button, up on the other: neither clicks. Sent through the input queue.
    Input::QueuePointer({ PointerEvent::Kind::Down, Canvas::WorldToScreen({ 0, 0 }) });
    Input::QueuePointer({ PointerEvent::Kind::Up, Canvas::WorldToScreen({ 0, 500 }) });
    Frames(1);
    EXPECT_EQ(mClicks, 0);
    EXPECT_EQ(otherClicks, 0);

    // A small wobble inside the button is still a click.
    Input::QueuePointer({ PointerEvent::Kind::Down, Canvas::WorldToScreen({ 0, 0 }) });
    // Moves 5 units from the press point, far inside the button's half extents of 150 and 60. All
    // three events are handled in one frame, in the order they were queued.
    Input::QueuePointer({ PointerEvent::Kind::Move, Canvas::WorldToScreen({ 4, 3 }) });
    Input::QueuePointer({ PointerEvent::Kind::Up, Canvas::WorldToScreen({ 4, 3 }) });
    Frames(1);
    EXPECT_EQ(mClicks, 1);
}

TEST_F(ButtonTest, HitTestFollowsRotationAndScale)
{
    // A thin bar turned upright: its old horizontal extent no longer hits, the vertical does.
    mButtonObject->transform().SetSizeDelta({ 400, 40 });
    // Turned by 90 degrees, the 400 by 40 bar covers x from -20 to 20 and y from -200 to 200, so
    // (150, 0) misses and (0, 150) hits.
    mButtonObject->transform().SetLocalRotationZ(90);
    EXPECT_EQ(EventSystem::Raycast({ 150, 0 }).object, nullptr);
    EXPECT_EQ(EventSystem::Raycast({ 0, 150 }).object, mButtonObject);

    mButtonObject->transform().SetLocalRotationZ(0);
    // The width becomes 400 * 0.5 = 200, so x = 150 is outside and x = 90 still inside.
    mButtonObject->transform().SetLocalScale({ 0.5f, 0.5f, 1 });
    EXPECT_EQ(EventSystem::Raycast({ 150, 0 }).object, nullptr) << "half as wide: 100 from the centre at most";
    EXPECT_EQ(EventSystem::Raycast({ 90, 0 }).object, mButtonObject);
}

TEST_F(ButtonTest, PointsOutsideAMaskCannotHitItsChildren)
{
    GameObject* view = Box("View", mCanvasObject, { 0, 0 }, { 200, 200 }, false);
    view->AddComponent<Mask>();
    mButtonObject->transform().SetParent(&view->transform(), false);
    mButtonObject->transform().SetAnchoredPosition({ 0, 150 }); // half inside the mask
    // The button covers y from 90 to 210 and the mask ends at 100. So 190 is on the button but cut
    // off by the mask, while 95 lies within both.
    EXPECT_EQ(EventSystem::Raycast({ 0, 190 }).object, nullptr);
    EXPECT_EQ(EventSystem::Raycast({ 0, 95 }).object, mButtonObject);
}

TEST_F(ButtonTest, HigherSortingOrderCanvasIsHitFirst)
{
    GameObject* popupObject = GameObject::Create("Popup");
    auto* popup = popupObject->AddComponent<Canvas>();
    popupObject->AddComponent<CanvasScaler>();
    GameObject* shade = Box("Shade", popupObject, { 0, 0 }, { 1080, 1920 });
    EXPECT_FALSE(ui::Tap(mButtonObject)) << "the later top-level canvas lies on top";

    // With equal orders the later canvas wins; -1 puts the popup below the button's canvas
    // although it was created later.
    popup->SetSortingOrder(-1);
    EXPECT_TRUE(ui::Tap(mButtonObject));
    // x = 400 is beyond the button's edge at 150 but within the shade's at 540, so the lower
    // canvas still gets what the upper one does not take.
    EXPECT_EQ(EventSystem::Raycast({ 400, 0 }).object, shade) << "outside the button the popup is hit";
    EXPECT_EQ(mClicks, 1);
}

TEST_F(ButtonTest, ColourTransitionFollowsPressAndInteractable)
{
    auto* image = mButtonObject->GetComponent<Image>();
    Selectable::ColorBlock colors;
    colors.pressed = Color { 0.5f, 0.5f, 0.5f, 1 };
    colors.disabled = Color { 1, 1, 1, 0.25f };
    mButton->SetColors(colors);
    EventSystem::Install();

    // Process handles each event at once, so the tint can be read between press and release
    // without running a frame.
    EventSystem::Instance().Process({ PointerEvent::Kind::Down, Canvas::WorldToScreen({ 0, 0 }) });
    EXPECT_EQ(image->transitionTint(), colors.pressed);
    EventSystem::Instance().Process({ PointerEvent::Kind::Up, Canvas::WorldToScreen({ 0, 0 }) });
    EXPECT_EQ(image->transitionTint(), colors.normal);

    // The group sits on the canvas and no pointer event follows, so the button has to notice the
    // change during the frame.
    mCanvasObject->AddComponent<CanvasGroup>()->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(image->transitionTint(), colors.disabled) << "a group turning interactable off shows in the next frame";
    EXPECT_EQ(image->color(), Color::White()) << "the image's own colour is kept";
}

TEST_F(ButtonTest, HandlerMayDestroyTheButton)
{
    mButton->onClick = [this] {
        ++mClicks;
        // Destroys the button while its own click is still being handled. The lambda holds the
        // fixture and not the button, and the checks afterwards look at the canvas because
        // mButtonObject may no longer be valid.
        Destroy(mButtonObject);
    };
    EXPECT_TRUE(ui::Tap(mButtonObject));
    Frames(1);
    EXPECT_EQ(mClicks, 1);
    EXPECT_TRUE(mCanvasObject->transform().children().empty());
}
