/*
 * Checks the layout groups and size fitters by building small object trees, letting the layout run
 * and comparing the rectangles that result. A test runs a frame, or a rebuild in the aspect mode
 * cases, between changing the tree and reading a rectangle. Expected positions are written from
 * the group's upper-left corner with y downward, and PlacedIn turns world rectangles into that
 * form. The expected numbers are left as sums, so the padding, cells and gaps that make them up
 * stay visible.
 */
#include "platform/RatioFitter.h"
#include "platform/ContentSizeFitter.h"
#include "platform/GridLayoutGroup.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/LayoutRebuilder.h"
#include "platform/Log.h"
#include "platform/VerticalLayoutGroup.h"
#include "UiFixture.h"

#include <ostream>
#include <vector>

using namespace velmora::platform;

namespace {

// Child rectangles as x, y of the upper-left corner from the group's upper-left corner
// (y measured downward), width and height: the way layouts are reasoned about.
Rect PlacedIn(const GameObject& group, const GameObject& child)
{
    const Rect g = group.transform().WorldRect();
    const Rect c = child.transform().WorldRect();
    // World y grows upward, so the distance from the top is the group's top edge minus the
    // child's. A group with its top at 800 and a child with its top at 793 give y = 7.
    return { c.x - g.x, g.yMax() - c.yMax(), c.w, c.h };
}

// Compares with a small tolerance, because the offsets come from subtracting world coordinates in
// floating point and may be off by a rounding error.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-3) << what;
    EXPECT_NEAR(actual.h, expected.h, 1e-3) << what;
}

class LayoutGroupTest : public velmora::testing::UiFixture {
protected:
    // The children all start at the same position, so any spread seen later is the group's work.
    // They are returned in the order they were made, which is the order the tests expect them to
    // be laid out in.
    std::vector<GameObject*> Children(GameObject* parent, int count, Vec2 size)
    {
        std::vector<GameObject*> children;
        for (int i = 0; i < count; ++i)
            children.push_back(Box("Child" + std::to_string(i), parent, { 0, 0 }, size));
        return children;
    }
};

} // namespace

TEST_F(LayoutGroupTest, GridWithFixedColumnsFillsRowsFromTheUpperLeft)
{
    GameObject* panel = Box("Grid", mCanvasObject, { 0, 0 }, { 1000, 800 }, false);
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({ 200, 100 });
    grid->SetSpacing({ 10, 20 });
    // The four paddings are left, right, top and bottom: here the first cell starts at x = 5 and y
    // = 7.
    grid->SetPadding({ 5, 0, 7, 0 });
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 3);
    // Made 50 x 50 on purpose: the grid must give them its own cell size of 200 x 100.
    const auto cells = Children(panel, 7, { 50, 50 });
    cells[1]->SetActive(false); // skipped: the next child takes its cell

    Frames(1);
    const std::vector<GameObject*> shown { cells[0], cells[2], cells[3], cells[4], cells[5], cells[6] };
    for (size_t i = 0; i < shown.size(); ++i) {
        const float col = static_cast<float>(i % 3), row = static_cast<float>(i / 3);
        // One step is a cell plus its spacing, 200 + 10 = 210 across and 100 + 20 = 120 down. For
        // i = 4 that is column 1, row 1, so x = 215 and y = 127.
        ExpectRect(PlacedIn(*panel, *shown[i]), { 5 + col * 210, 7 + row * 120, 200, 100 }, shown[i]->name());
    }
    EXPECT_EQ(grid->ColumnCount(), 3);
    EXPECT_EQ(grid->RowCount(), 2);
    // Spacing counts only between cells, giving 625 x 227. The hidden child adds nothing; with it,
    // seven cells would need a third row.
    EXPECT_EQ(grid->PreferredSize(), (Vec2 { 5 + 3 * 200 + 2 * 10, 7 + 2 * 100 + 20 }));
}

TEST_F(LayoutGroupTest, FlexibleGridTakesAsManyColumnsAsFit)
{
    GameObject* panel = Box("Grid", mCanvasObject, { 0, 0 }, { 650, 800 }, false);
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({ 200, 100 });
    grid->SetSpacing({ 20, 0 });
    // A fourth column would need 4 * 200 + 3 * 20 = 860, so five children wrap into a second row.
    Children(panel, 5, { 10, 10 });
    Frames(1);
    EXPECT_EQ(grid->ColumnCount(), 3) << "3 * 200 + 2 * 20 = 640 fits in 650";
    EXPECT_EQ(grid->RowCount(), 2);
}

TEST_F(LayoutGroupTest, VerticalPlacesChildrenWithPaddingAndSpacingSkippingInactive)
{
    GameObject* panel = Box("List", mCanvasObject, { 100, 50 }, { 600, 1000 }, false);
    auto* list = panel->AddComponent<VerticalLayoutGroup>();
    list->SetPadding({ 10, 20, 30, 40 });
    list->SetSpacing(15);
    GameObject* a = Box("A", panel, { 0, 0 }, { 200, 100 });
    GameObject* hidden = Box("Hidden", panel, { 0, 0 }, { 200, 300 });
    GameObject* b = Box("B", panel, { 0, 0 }, { 300, 50 });
    hidden->SetActive(false);

    Frames(1);
    ExpectRect(PlacedIn(*panel, *a), { 10, 30, 200, 100 }, "A");
    ExpectRect(PlacedIn(*panel, *b), { 10, 30 + 100 + 15, 300, 50 }, "B");
    // The width is the widest child plus the side paddings, 330. The height is 235, because the
    // hidden child leaves out both its 300 and the gap that would go with it.
    EXPECT_EQ(list->PreferredSize(), (Vec2 { 10 + 300 + 20, 30 + 100 + 15 + 50 + 40 }));

    // Switching a child on must be enough to bring a new layout: B moves from 145 down to 460.
    hidden->SetActive(true);
    Frames(1);
    ExpectRect(PlacedIn(*panel, *b), { 10, 30 + 100 + 15 + 300 + 15, 300, 50 }, "B after the middle one shows");
}

TEST_F(LayoutGroupTest, VerticalAlignmentAndCrossAxisControl)
{
    GameObject* panel = Box("List", mCanvasObject, { 0, 0 }, { 600, 1000 }, false);
    auto* list = panel->AddComponent<VerticalLayoutGroup>();
    list->SetChildAlignment(TextAnchor::LowerCenter);
    GameObject* a = Box("A", panel, { 0, 0 }, { 200, 100 });
    Frames(1);
    // The free space is 600 - 200 = 400 across and 1000 - 100 = 900 down. Centring takes half of
    // the first, the lower edge all of the second.
    ExpectRect(PlacedIn(*panel, *a), { 200, 900, 200, 100 }, "centred at the bottom");

    // The first flag is for the width, the second for the height. Only the width is handed to the
    // group, so the child keeps its height of 100.
    list->SetControlChildSize(true, false);
    list->SetChildForceExpand(true, false);
    Frames(1);
    ExpectRect(PlacedIn(*panel, *a), { 0, 900, 600, 100 }, "widened to the group");
}

TEST_F(LayoutGroupTest, HorizontalForceExpandSharesTheWidthWhenItControlsSize)
{
    GameObject* bar = Box("Bar", mCanvasObject, { 0, 0 }, { 620, 100 }, false);
    auto* row = bar->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(10);
    row->SetControlChildSize(true, true);
    row->SetChildForceExpand(true, true);
    const auto tabs = Children(bar, 3, { 50, 50 });
    Frames(1);
    // Two gaps of 10 leave 600 of the 620, so each child gets 200 and the next one starts 210
    // further on.
    for (int i = 0; i < 3; ++i)
        ExpectRect(PlacedIn(*bar, *tabs[i]), { i * 210.0f, 0, 200, 100 }, tabs[i]->name());
    // More frames must change nothing. A layout that fed on its own last result would drift here.
    Frames(2);
    ExpectRect(PlacedIn(*bar, *tabs[2]), { 420, 0, 200, 100 }, "stable over frames");
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsWithTheItems)
{
    GameObject* content = Box("Content", mCanvasObject, { 0, 0 }, { 500, 10 }, false);
    content->transform().SetPivot({ 0.5f, 1 });
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->SetSpacing(10);
    list->SetPadding({ 0, 0, 5, 5 });
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Children(content, 4, { 500, 100 });
    Frames(1);
    // Four items have three gaps between them: 5 + 400 + 30 + 5 = 440. The fifth item below brings
    // its own gap as well, for 550.
    EXPECT_FLOAT_EQ(content->transform().size().y, 5 + 4 * 100 + 3 * 10 + 5);
    EXPECT_FLOAT_EQ(content->transform().size().x, 500) << "the unfitted axis is kept";

    Box("Extra", content, { 0, 0 }, { 500, 100 });
    Frames(1);
    EXPECT_FLOAT_EQ(content->transform().size().y, 5 + 5 * 100 + 4 * 10 + 5);
}

// The inner group has no fitter and its rectangle is only 1 high, so the outer one reaches 68 only
// by asking for the inner group's preferred size. The outer group has a single child and adds no
// gap. One frame must settle both levels.
TEST_F(LayoutGroupTest, NestedGroupsReportTheirPreferredSizeToTheParent)
{
    GameObject* outer = Box("Outer", mCanvasObject, { 0, 0 }, { 800, 10 }, false);
    outer->AddComponent<VerticalLayoutGroup>();
    outer->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    GameObject* inner = Box("Inner", outer, { 0, 0 }, { 800, 1 }, false);
    inner->AddComponent<VerticalLayoutGroup>()->SetSpacing(4);
    Children(inner, 3, { 100, 20 });
    Frames(1);
    EXPECT_FLOAT_EQ(outer->transform().size().y, 3 * 20 + 2 * 4);
}

namespace {

// The start size matters only in the two modes where one side controls the other: 120 x 10 led by
// its width becomes 120 x 120. The two parent modes ignore it and take a square from the 400 x 200
// parent, 200 to fit inside it and 400 to cover it.
struct AspectCase {
    const char* name;
    AspectRatioFitter::AspectMode mode;
    Vec2 start;
    Vec2 expected;
};

void PrintTo(const AspectCase& c, std::ostream* out) { *out << c.name; }

// UiFixture is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class AspectRatioFitterModes : public velmora::testing::UiFixture, public ::testing::WithParamInterface<AspectCase> { };

// Inside a 400 x 200 parent, at a ratio of 1 (square).
const AspectCase kAspectCases[] = {
    { "WidthControlsHeight", AspectRatioFitter::AspectMode::WidthControlsHeight, { 120, 10 }, { 120, 120 } },
    { "HeightControlsWidth", AspectRatioFitter::AspectMode::HeightControlsWidth, { 10, 80 }, { 80, 80 } },
    { "FitInParent", AspectRatioFitter::AspectMode::FitInParent, { 10, 10 }, { 200, 200 } },
    { "EnvelopeParent", AspectRatioFitter::AspectMode::EnvelopeParent, { 10, 10 }, { 400, 400 } },
};

} // namespace

TEST_P(AspectRatioFitterModes, SizesTheRectangle)
{
    GameObject* parent = Box("Parent", mCanvasObject, { 0, 0 }, { 400, 200 }, false);
    GameObject* child = Box("Child", parent, { 0, 0 }, GetParam().start);
    auto* fitter = child->AddComponent<AspectRatioFitter>();
    fitter->SetAspectMode(GetParam().mode);
    fitter->SetAspectRatio(1);
    LayoutRebuilder::RebuildAll();
    EXPECT_EQ(child->transform().size(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(AspectRatioFitter, AspectRatioFitterModes, ::testing::ValuesIn(kAspectCases),
    [](const ::testing::TestParamInfo<AspectCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutGroupTest, AspectRatioFitterRefusesABadRatio)
{
    LogCapture log;
    auto* fitter = Box("F", mCanvasObject, { 0, 0 }, { 10, 10 })->AddComponent<AspectRatioFitter>();
    fitter->SetAspectRatio(2);
    // A negative ratio is refused with a log line, and the 2 set before it stays in force.
    fitter->SetAspectRatio(-1);
    EXPECT_FLOAT_EQ(fitter->aspectRatio(), 2);
    EXPECT_TRUE(log.Contains("aspect ratio"));
}
