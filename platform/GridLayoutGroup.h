#pragma once

#include "platform/LayoutGroup.h"

namespace velmora::platform {

// Children in cells of one size, filled row by row from the upper-left corner. The column
// count is fixed, follows from a fixed row count, or (flexible) is as many as fit the width.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return mCellSize; }
    void SetCellSize(Vec2 size) { mCellSize = size; }
    Vec2 spacing() const { return mSpacing; }
    void SetSpacing(Vec2 spacing) { mSpacing = spacing; }
    Constraint constraint() const { return mConstraint; }
    // A count below 1 is taken as 1.
    void SetConstraint(Constraint constraint, int count = 1);
    int constraintCount() const { return mConstraintCount; }

    // Columns and rows the active children take now.
    int ColumnCount() const;
    int RowCount() const;

    // Template fields: those of LayoutGroup, "cellSize", "spacing", "constraint" (Flexible/FixedColumnCount/FixedRowCount), "constraintCount".
    void Bind(Binder& b) override;
    void ApplyLayout() override;
    Vec2 PreferredSize() const override;

private:
    int ColumnsFor(int children) const;

    Vec2 mCellSize { 100, 100 };
    Vec2 mSpacing;
    Constraint mConstraint = Constraint::Flexible;
    int mConstraintCount = 1;
};

} // namespace velmora::platform
