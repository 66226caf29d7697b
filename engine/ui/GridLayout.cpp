/*
 * Turns each cell's index into a row and column, and from those into anchors, size and position.
 * The layout entry points first call RefreshChildren, which rebuilds cells_, others_ and
 * cell_index_ only when the object's children version has moved. Arrange then sets just the grid's
 * own height; positions are written later, by ArrangeChild for one cell or by ChildrenInView for a
 * range of rows. Those two read PlacedLocalRect, so the grid's own rectangle must be applied
 * before they run.
 */
#include "engine/ui/GridLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

int GridLayout::ColumnCount(float width) const {
    if (columns > 0) {
        return columns;
    }
    // One spacing is added because n cells have only n - 1 gaps: cells of 100 with spacing 10 in
    // 320 of room give 330 / 110 = 3. The small term below keeps a quotient that rounding left
    // just under a whole number from losing a column.
    float room = width - padding.left - padding.right + spacing.x;
    float step = cell_size.x + spacing.x;
    int fit = step > 0 ? static_cast<int>(std::floor(room / step + 1e-4f)) : 1;
    return std::max(1, fit);
}

float GridLayout::HeightFor(int cells, float width) const {
    int cols = ColumnCount(width);
    // Rounds up so a partly filled last row counts: 7 cells in 3 columns give 9 / 3 = 3 rows, and
    // 0 cells give 0.
    int rows = (cells + cols - 1) / cols;
    float body = rows > 0 ? rows * cell_size.y + (rows - 1) * spacing.y : 0;
    return padding.top + padding.bottom + body;
}

void GridLayout::RefreshChildren(SceneObject &object) {
    if (children_known_ && children_version_ == object.ChildrenVersion()) {
        return;
    }
    children_known_ = true;
    children_version_ = object.ChildrenVersion();
    cells_.clear();
    others_.clear();
    cell_index_.clear();
    const auto &children = object.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject *child = children[i].get();
        if (!child->IsActiveSelf()) {
            continue;
        }
        auto *rect = child->GetComponent<RectTransform>();
        if (rect && !rect->IgnoresLayout()) {
            cell_index_[rect] = cells_.size();
            // The position counts hidden children too, so cells_ and others_ can later be merged
            // back into hierarchy order.
            cells_.push_back({child, rect, i});
        } else {
            others_.push_back({child, rect, i});
        }
    }
}

GridLayout::Columns GridLayout::ColumnsFor(float width) const {
    Columns result{ColumnCount(width), padding.left};
    if (center_horizontally) {
        // A grid with fewer cells than columns centres only what it has: 2 cells of 100 with
        // spacing 10 in a width of 400 form a block of 210, starting at 95.
        int used = std::min<int>(result.count, static_cast<int>(cells_.size()));
        float block = used * cell_size.x + std::max(0, used - 1) * spacing.x;
        result.left = padding.left + (width - padding.left - padding.right - block) / 2;
    }
    return result;
}

void GridLayout::PlaceCell(size_t index, const Columns &layout) const {
    RectTransform *cell = cells_[index].rect;
    int row = static_cast<int>(index) / layout.count;
    int col = static_cast<int>(index) % layout.count;
    // Both anchors sit on the grid's top-left corner, so size_delta is the cell's size itself and
    // rows go down as negative y.
    cell->SetAnchors({0, 1}, {0, 1});
    cell->size_delta = cell_size;
    cell->anchored_position = {
        layout.left + col * (cell_size.x + spacing.x) + cell->pivot.x * cell_size.x,
        -(padding.top + row * (cell_size.y + spacing.y) + (1 - cell->pivot.y) * cell_size.y)};
}

void GridLayout::Arrange(RectTransform &self) {
    RefreshChildren(*self.Owner());
    if (fit_height) {
        float width = self.Size().x;
        self.SetSizeOnAxis(1, HeightFor(static_cast<int>(cells_.size()), width));
    }
}

void GridLayout::ArrangeChild(RectTransform &self, RectTransform &child) {
    RefreshChildren(*self.Owner());
    auto found = cell_index_.find(&child);
    if (found != cell_index_.end()) {
        PlaceCell(found->second, ColumnsFor(self.PlacedLocalRect().width));
    }
}

std::pair<size_t, size_t> GridLayout::CellsInView(const RectTransform &self, const Rect &self_world,
                                                  const Rect &view, int column_count) const {
    float local_height = self.PlacedLocalRect().height;
    float row_step = cell_size.y + spacing.y;
    // Without a positive height or row step the divisions below have no usable result, so every
    // cell counts as in view.
    if (local_height <= 0 || self_world.height <= 0 || row_step <= 0) {
        return {0, cells_.size()};
    }
    // Distances below the grid's top edge, in the grid's own units.
    float units = self_world.height / local_height;
    float margin = row_step;
    float view_top = (self_world.YMax() - view.YMax()) / units - margin;
    float view_bottom = (self_world.YMax() - view.y) / units + margin;
    int rows = (static_cast<int>(cells_.size()) + column_count - 1) / column_count;
    // Row r spans [padding.top + r * row_step, that + cell_size.y] below the top.
    float first = std::floor((view_top - padding.top - cell_size.y) / row_step);
    float last = std::floor((view_bottom - padding.top) / row_step);
    // Clamped while still a float, because casting a value outside int's range is undefined.
    int first_row = static_cast<int>(std::clamp(first, 0.0f, static_cast<float>(rows)));
    int end_row = static_cast<int>(std::clamp(last + 1, 0.0f, static_cast<float>(rows)));
    if (end_row <= first_row) {
        return {0, 0};
    }
    size_t begin = static_cast<size_t>(first_row) * static_cast<size_t>(column_count);
    // The last row may be short, so the end is capped at the number of cells.
    size_t end = std::min(cells_.size(), static_cast<size_t>(end_row) * column_count);
    return {begin, end};
}

bool GridLayout::ChildrenInView(RectTransform &self, const Rect &self_world,
                                const std::optional<Rect> &view,
                                std::vector<SceneObject *> &walked) {
    RefreshChildren(*self.Owner());
    Columns layout = ColumnsFor(self.PlacedLocalRect().width);
    auto [first, last] = view ? CellsInView(self, self_world, *view, layout.count)
                              : std::pair<size_t, size_t>{0, cells_.size()};
    walked.clear();
    size_t other = 0;
    for (size_t i = first; i < last; ++i) {
        PlaceCell(i, layout);
        // Merges the two lists by position; children that take no cell are walked even when their
        // neighbours are out of view.
        while (other < others_.size() && others_[other].position < cells_[i].position) {
            walked.push_back(others_[other++].object);
        }
        walked.push_back(cells_[i].object);
    }
    for (; other < others_.size(); ++other) {
        walked.push_back(others_[other].object);
    }
    return true;
}
