/*
 * Lays out children in equal cells, row by row. ColumnsFor turns the constraint and the child
 * count into a column limit of at least 1, and the counts, placement and preferred size all derive
 * from it. Nothing is cached, so a change of setting or child shows up at the next call.
 */
#include "platform/GridLayoutGroup.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(GridLayoutGroup)

void GridLayoutGroup::Bind(Binder& b)
{
    LayoutGroup::Bind(b);
    b.Value("cellSize", mCellSize);
    b.Value("spacing", mSpacing);
    b.Enum("constraint", mConstraint,
        { { "Flexible", Constraint::Flexible }, { "FixedColumnCount", Constraint::FixedColumnCount },
            { "FixedRowCount", Constraint::FixedRowCount } });
    b.Value("constraintCount", mConstraintCount);
    // A template may hold zero or a negative number, and ColumnsFor divides by this count.
    mConstraintCount = std::max(1, mConstraintCount);
}

void GridLayoutGroup::SetConstraint(Constraint constraint, int count)
{
    mConstraint = constraint;
    mConstraintCount = std::max(1, count);
}

int GridLayoutGroup::ColumnsFor(int children) const
{
    switch (mConstraint) {
    case Constraint::FixedColumnCount: return mConstraintCount;
    // Division rounded up, which never yields more rows than asked for: 7 children in 3 rows give
    // (7 + 2) / 3 = 3 columns.
    case Constraint::FixedRowCount: return std::max(1, (children + mConstraintCount - 1) / mConstraintCount);
    case Constraint::Flexible: {
        const float inner = transform().size().x - padding().left - padding().right;
        const float step = mCellSize.x + mSpacing.x;
        // The last column has no spacing after it, so one spacing is added to the width before
        // dividing: 320 inside with cells of 100 and spacing 10 gives 330 / 110 = 3. A step of
        // zero or less cannot be divided by and means one column.
        return step > 0 ? std::max(1, static_cast<int>(std::floor((inner + mSpacing.x) / step))) : 1;
    }
    }
    return 1;
}

int GridLayoutGroup::ColumnCount() const
{
    const int n = static_cast<int>(LayoutChildren().size());
    return n == 0 ? 0 : std::min(n, ColumnsFor(n));
}

int GridLayoutGroup::RowCount() const
{
    const int n = static_cast<int>(LayoutChildren().size());
    return n == 0 ? 0 : (n + ColumnsFor(n) - 1) / ColumnsFor(n);
}

void GridLayoutGroup::ApplyLayout()
{
    const auto children = LayoutChildren();
    if (children.empty())
        return;
    const int n = static_cast<int>(children.size());
    const int columnsAllowed = ColumnsFor(n);
    // The block is only as wide as the columns in use, so two children under a limit of five are
    // aligned as a pair.
    const int columns = std::min(n, columnsAllowed);
    const int rows = (n + columnsAllowed - 1) / columnsAllowed;
    const Padding& pad = padding();
    const Vec2 size = transform().size();
    const Vec2 align = AlignmentFraction();
    const float blockW = columns * mCellSize.x + (columns - 1) * mSpacing.x;
    const float blockH = rows * mCellSize.y + (rows - 1) * mSpacing.y;
    const float innerW = size.x - pad.left - pad.right;
    const float innerH = size.y - pad.top - pad.bottom;
    // The fraction shares out the free space: with 400 inside, a block of 320 and 0.5, the block
    // starts 40 past the left padding. A block larger than the inside makes the difference
    // negative and sticks out.
    const float startX = pad.left + (innerW - blockW) * align.x;
    const float startY = pad.top + (innerH - blockH) * align.y;
    for (int i = 0; i < n; ++i) {
        const int column = i % columnsAllowed, row = i / columnsAllowed;
        PlaceChild(*children[i], startX + column * (mCellSize.x + mSpacing.x), startY + row * (mCellSize.y + mSpacing.y),
            mCellSize.x, mCellSize.y);
    }
}

Vec2 GridLayoutGroup::PreferredSize() const
{
    const Padding& pad = padding();
    const int columns = ColumnCount(), rows = RowCount();
    // Without the check, zero columns would count as minus one spacing.
    const float w = columns > 0 ? columns * mCellSize.x + (columns - 1) * mSpacing.x : 0.0f;
    const float h = rows > 0 ? rows * mCellSize.y + (rows - 1) * mSpacing.y : 0.0f;
    // A flexible grid fits its width, so it asks for the width it has.
    const float width = mConstraint == Constraint::Flexible ? transform().size().x : w + pad.left + pad.right;
    return { width, h + pad.top + pad.bottom };
}

} // namespace velmora::platform
