#include "engine/ui/GridLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<RectTransform *> LaidOutChildren(SceneObject &object) {
    std::vector<RectTransform *> found;
    for (const auto &child : object.Children()) {
        auto *rect = child->GetComponent<RectTransform>();
        if (rect && child->IsActiveSelf() && !rect->ignore_layout) {
            found.push_back(rect);
        }
    }
    return found;
}

} // namespace

int GridLayout::ColumnCount(float width) const {
    if (columns > 0) {
        return columns;
    }
    float room = width - padding.left - padding.right + spacing.x;
    float step = cell_size.x + spacing.x;
    int fit = step > 0 ? static_cast<int>(std::floor(room / step + 1e-4f)) : 1;
    return std::max(1, fit);
}

float GridLayout::HeightFor(int cells, float width) const {
    int cols = ColumnCount(width);
    int rows = (cells + cols - 1) / cols;
    float body = rows > 0 ? rows * cell_size.y + (rows - 1) * spacing.y : 0;
    return padding.top + padding.bottom + body;
}

void GridLayout::Arrange(RectTransform &self) {
    float width = self.Size().x;
    auto cells = LaidOutChildren(*self.Owner());
    int cols = ColumnCount(width);
    float left = padding.left;
    if (center_horizontally) {
        int used = std::min<int>(cols, static_cast<int>(cells.size()));
        float block = used * cell_size.x + std::max(0, used - 1) * spacing.x;
        left = padding.left + (width - padding.left - padding.right - block) / 2;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        RectTransform *cell = cells[i];
        int row = static_cast<int>(i) / cols;
        int col = static_cast<int>(i) % cols;
        cell->SetAnchors({0, 1}, {0, 1});
        cell->size_delta = cell_size;
        cell->anchored_position = {
            left + col * (cell_size.x + spacing.x) + cell->pivot.x * cell_size.x,
            -(padding.top + row * (cell_size.y + spacing.y) + (1 - cell->pivot.y) * cell_size.y)};
    }
    if (fit_height) {
        self.SetSizeOnAxis(1, HeightFor(static_cast<int>(cells.size()), width));
    }
}
