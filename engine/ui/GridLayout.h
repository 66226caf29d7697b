// GridLayout: places the children of its object in rows of equal cells, left to right and top to
// bottom from the top-left corner inside the padding. Only active children with a RectTransform
// that does not ignore layout take a cell, so hiding a child (a filtered tab) closes the gap.
// With fit_height the object's own height follows the number of rows, so a scroll view over it
// scrolls exactly over the cells. Thread: main thread only.
#pragma once

#include "engine/scene/Math.h"
#include "engine/ui/LayoutController.h"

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

    void Arrange(RectTransform &self) override;
};
