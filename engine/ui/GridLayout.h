// GridLayout: places the children of its object in rows of equal cells, left to right and top to
// bottom from the top-left corner inside the padding. Only active children with a RectTransform
// that does not ignore layout take a cell, so hiding a child (a filtered tab) closes the gap.
// With fit_height the object's own height follows the number of rows, so a scroll view over it
// scrolls exactly over the cells. A cell's place is arithmetic, so the layout pass places and
// walks only the rows that meet the view, plus one row above and below: a grid of thousands of
// cells costs what its visible rows cost. Thread: main thread only.
#pragma once

#include "engine/scene/Math.h"
#include "engine/ui/LayoutController.h"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class GridLayout : public LayoutController {
public:
    Vec2 cell_size{100, 100};
    Vec2 spacing;
    Padding padding;
    // Cells per row; 0 fits as many as the width allows (at least one).
    int columns = 0;
    // Centre the rows' block horizontally instead of starting at the left padding.
    bool center_horizontally = false;
    bool fit_height = true;

    // The columns used for the current width.
    int ColumnCount(float width) const;
    // Height that `cells` cells need with the current settings and width.
    float HeightFor(int cells, float width) const;

    // Sets the object's height (fit_height); cells are placed by the two below.
    void Arrange(RectTransform &self) override;
    // Places `child` when it takes a cell.
    void ArrangeChild(RectTransform &self, RectTransform &child) override;
    // Places the cells of the rows that meet `view` (one row more on each side) and walks them
    // with the children that take no cell.
    bool ChildrenInView(RectTransform &self, const Rect &self_world,
                        const std::optional<Rect> &view,
                        std::vector<SceneObject *> &walked) override;

private:
    struct Child {
        SceneObject *object = nullptr;
        RectTransform *rect = nullptr;
        size_t position = 0; // among the object's children
    };
    // Where the first column starts and how many columns there are, at a width.
    struct Columns {
        int count = 1;
        float left = 0;
    };

    // Rebuilds the lists of cells and other active children when the children changed.
    void RefreshChildren(SceneObject &object);
    Columns ColumnsFor(float width) const;
    void PlaceCell(size_t index, const Columns &layout) const;
    // The cells [first, last) of the rows that meet `view`.
    std::pair<size_t, size_t> CellsInView(const RectTransform &self, const Rect &self_world,
                                          const Rect &view, int column_count) const;

    std::vector<Child> cells_;
    std::vector<Child> others_; // active children that take no cell
    std::unordered_map<const RectTransform *, size_t> cell_index_;
    bool children_known_ = false;
    unsigned long long children_version_ = 0;
};
