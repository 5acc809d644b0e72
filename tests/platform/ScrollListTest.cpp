/*
 * Simulates taps, drags and wheel turns on a ScrollList and checks where its content ends up,
 * which rows are clicked and which positions are reported. SetUp builds the list; row handlers
 * append to mClicked and the position listener to mPositions, so tests assert on those two logs
 * and on ContentTop(). The content height comes from layout, so a frame has to run after rows are
 * built or hidden and before positions are checked. Travel is content height minus viewport
 * height, 2000 - 800 = 1200, and normalized y falls from 1 at the top to 0 at the bottom.
 */
#include "platform/Button.h"
#include "platform/ContentSizeFitter.h"
#include "platform/EventSystem.h"
#include "platform/Mask.h"
#include "platform/ScrollList.h"
#include "platform/Ui.h"
#include "platform/VerticalLayoutGroup.h"
#include "UiFixture.h"

#include <vector>

using namespace velmora::platform;

namespace {

// A 600 x 800 viewport at the screen centre over a content of ten 200-high rows
// (2000 high), content pivot at its top.
class ScrollListTest : public velmora::testing::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        mView = Box("Scroll", mCanvasObject, { 0, 0 }, { 600, 800 });
        mView->AddComponent<Mask>();
        mScroll = mView->AddComponent<ScrollList>();
        // Height 0 is only a start value; the fitter replaces it with the height of the stacked
        // rows, 10 * 200 = 2000.
        mContent = Box("Content", mView, { 0, 0 }, { 600, 0 }, false);
        // With anchors and pivot on the top edge, anchored y is 0 when the content's top meets the
        // viewport's top and grows as the content moves up.
        mContent->transform().SetAnchors({ 0, 1 }, { 1, 1 });
        mContent->transform().SetPivot({ 0.5f, 1 });
        mContent->transform().SetSizeDelta({ 0, 0 });
        mContent->AddComponent<VerticalLayoutGroup>();
        mContent->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 10; ++i) {
            GameObject* row = Box("Row" + std::to_string(i), mContent, { 0, 0 }, { 600, 200 });
            row->AddComponent<Button>()->onClick = [this, i] { mClicked.push_back(i); };
        }
        mScroll->SetContent(mContent);
        mScroll->onValueChanged = [this](Vec2 p) { mPositions.push_back(p); };
        // The layout needs this frame to size the content. Positions reported during it are
        // dropped afterwards, so each test counts only the events it causes.
        Frames(1);
        mPositions.clear();
    }

    float ContentTop() const { return mContent->transform().anchoredPosition().y; }

    GameObject* mView = nullptr;
    GameObject* mContent = nullptr;
    ScrollList* mScroll = nullptr;
    std::vector<int> mClicked;
    std::vector<Vec2> mPositions;
};

} // namespace

TEST_F(ScrollListTest, StartsAtTheTop)
{
    EXPECT_FLOAT_EQ(mContent->transform().size().y, 2000);
    EXPECT_FLOAT_EQ(mScroll->normalizedPosition().y, 1);
    EXPECT_TRUE(ui::Tap(Ref<Button>(mContent->transform().Find("Row0")->gameObject().GetComponent<Button>())));
    EXPECT_EQ(mClicked, (std::vector<int> { 0 }));
}

TEST_F(ScrollListTest, DragMovesTheContentWithinItsBoundsAndDoesNotClick)
{
    // Drag up by 300: the content follows the finger.
    GameObject* row = &mContent->transform().Find("Row1")->gameObject();
    const Vec2 centre = ui::CentreOf(*row);
    EXPECT_TRUE(ui::Drag(row, centre, centre + Vec2 { 0, 300 }));
    EXPECT_FLOAT_EQ(ContentTop(), 300);
    EXPECT_TRUE(mClicked.empty()) << "a drag is not a click";
    ASSERT_FALSE(mPositions.empty());
    // 300 of 1200 units travelled is a quarter, so the last reported position is 0.75.
    EXPECT_NEAR(mPositions.back().y, 1 - 300.0f / 1200, 1e-4);

    // Far past the end: clamped to the bottom (1200 of travel).
    ui::Drag(mView, { 0, 0 }, { 0, 5000 });
    EXPECT_FLOAT_EQ(ContentTop(), 1200);
    EXPECT_FLOAT_EQ(mScroll->normalizedPosition().y, 0);

    // And back past the top.
    ui::Drag(mView, { 0, 0 }, { 0, -5000 });
    EXPECT_FLOAT_EQ(ContentTop(), 0);
    EXPECT_FLOAT_EQ(mScroll->normalizedPosition().y, 1);
}

TEST_F(ScrollListTest, MovementUnderTheThresholdStillClicks)
{
    GameObject* row = &mContent->transform().Find("Row1")->gameObject();
    const Vec2 centre = ui::CentreOf(*row);
    // Two units short of the threshold the press stays a click, and the content neither moves nor
    // reports a position.
    ui::Drag(row, centre, centre + Vec2 { 0, EventSystem::kDragThreshold - 2 });
    EXPECT_EQ(mClicked, (std::vector<int> { 1 }));
    EXPECT_FLOAT_EQ(ContentTop(), 0);
    EXPECT_TRUE(mPositions.empty());
}

TEST_F(ScrollListTest, WheelScrollsAndClamps)
{
    ui::Wheel({ 0, 0 }, -2); // toward the user: further down the list
    EXPECT_FLOAT_EQ(ContentTop(), 2 * mScroll->scrollSensitivity());
    ASSERT_EQ(mPositions.size(), 1u);
    ui::Wheel({ 0, 0 }, 100);
    EXPECT_FLOAT_EQ(ContentTop(), 0);
    ASSERT_EQ(mPositions.size(), 2u);
    ui::Wheel({ 0, 0 }, 1);
    EXPECT_EQ(mPositions.size(), 2u) << "no event when already at the top";
    // The viewport spans -400 to 400 around the screen centre, so y = 1000 misses it.
    ui::Wheel({ 0, 1000 }, -1);
    EXPECT_FLOAT_EQ(ContentTop(), 0) << "the wheel outside the list does nothing";
}

TEST_F(ScrollListTest, NormalizedPositionMovesTheContentAndContentShrinkPullsItBack)
{
    mScroll->SetNormalizedPosition({ 0, 0.25f });
    // Normalized 0.25 leaves a quarter of the travel below: 0.75 * 1200 = 900.
    EXPECT_FLOAT_EQ(ContentTop(), 900);
    ASSERT_EQ(mPositions.size(), 1u);
    EXPECT_FLOAT_EQ(mPositions[0].y, 0.25f);

    // Hiding rows shrinks the content to 1000: the bottom bound pulls it back to 200.
    for (int i = 5; i < 10; ++i)
        mContent->transform().Find("Row" + std::to_string(i))->gameObject().SetActive(false);
    // Travel is now 1000 - 800 = 200, so the old offset of 900 is out of bounds until this frame's
    // layout corrects it.
    Frames(1);
    EXPECT_FLOAT_EQ(ContentTop(), 200);

    // Smaller than the viewport: it rests at the top.
    for (int i = 1; i < 5; ++i)
        mContent->transform().Find("Row" + std::to_string(i))->gameObject().SetActive(false);
    // One 200-high row leaves no travel at all, and the normalized position then reads 1.
    Frames(1);
    EXPECT_FLOAT_EQ(ContentTop(), 0);
    EXPECT_FLOAT_EQ(mScroll->normalizedPosition().y, 1);
}

TEST_F(ScrollListTest, MaskedRowsOutsideTheViewportCannotBeTapped)
{
    // Row5 lies at 1000..1200 below the top, outside the 800-high viewport.
    EXPECT_FALSE(ui::Tap(&mContent->transform().Find("Row5")->gameObject()));
    EXPECT_TRUE(mClicked.empty());
}

TEST_F(ScrollListTest, HorizontalListMovesOnlyAlongX)
{
    mScroll->SetVertical(false);
    mScroll->SetHorizontal(true);
    GameObject* wide = Box("Wide", mView, { 0, 0 }, { 1800, 800 });
    mScroll->SetContent(wide);
    mPositions.clear();
    ui::Drag(mView, { 0, 0 }, { -400, -300 });
    EXPECT_FLOAT_EQ(wide->transform().anchoredPosition().x, -400);
    EXPECT_FLOAT_EQ(wide->transform().anchoredPosition().y, 0);
    ASSERT_FALSE(mPositions.empty());
    // Travel is 1800 - 600 = 1200. Centred content already has 600 hidden on the left, and the
    // drag adds 400, giving 1000 / 1200.
    EXPECT_NEAR(mPositions.back().x, (600.0f + 400) / 1200, 1e-4) << "from 0.5 (centred) toward the right end";
}
