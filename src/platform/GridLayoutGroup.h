#pragma once

#include "platform/LayoutGroup.h"
#include "platform/Math.h"

namespace engine {

/// Puts the children in equal cells, row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint {
        Flexible,          ///< as many columns as fit the group's inner width
        FixedColumnCount,  ///< `constraintCount` columns
        FixedRowCount,     ///< `constraintCount` rows, as many columns as that takes
    };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 1;
    /// The group grows to hold every cell: in width with a fixed row count, else in height.
    bool fitToContent = false;

    void Layout() override;
    /// Columns used for `count` children at the group's current width.
    int ColumnCount(int count) const;
};

}  // namespace engine
