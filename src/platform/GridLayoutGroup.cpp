/*
 * Places active children in equal cells, then optionally resizes the group around them. The column
 * count comes first, since it decides both the cell positions and the number of rows.
 */
#include "platform/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/Ui.h"

namespace engine {

int GridLayoutGroup::ColumnCount(int count) const {
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return fixed;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need 3 columns, filled as 3, 3 and 1.
            return std::max(1, (count + fixed - 1) / fixed);
        case Constraint::Flexible:
            break;
    }
    const RectTransform* own = OwnRect();
    const float inner = own ? own->Size().x - padding.left - padding.right : 0;
    const float pitch = cellSize.x + spacing.x;
    // The last column has no gap after it, hence the added spacing: an inner width of 320 with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3 columns.
    return pitch > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.x) / pitch))) : 1;
}

void GridLayoutGroup::Layout() {
    RectTransform* own = OwnRect();
    if (own == nullptr) {
        return;
    }
    const std::vector<RectTransform*> children = LaidOutChildren();
    const int count = static_cast<int>(children.size());
    const int columns = ColumnCount(count);
    for (int i = 0; i < count; ++i) {
        const float left =
            padding.left + static_cast<float>(i % columns) * (cellSize.x + spacing.x);
        const float top = padding.top + static_cast<float>(i / columns) * (cellSize.y + spacing.y);
        Place(*children[static_cast<size_t>(i)], left, top, cellSize.x, cellSize.y);
    }
    if (!fitToContent) {
        return;
    }
    const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    auto extent = [](int cells, float cell, float gap) {
        // Gaps lie only between cells, and no cells must not yield a negative gap.
        return cells == 0 ? 0.0f
                          : static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap;
    };
    if (constraint == Constraint::FixedRowCount) {
        // ColumnCount is at least 1 even without children, so an empty group is handled here.
        const int usedColumns = count == 0 ? 0 : columns;
        own->SetWidth(padding.left + extent(usedColumns, cellSize.x, spacing.x) + padding.right);
    } else {
        own->SetHeight(padding.top + extent(rows, cellSize.y, spacing.y) + padding.bottom);
    }
}

}  // namespace engine
