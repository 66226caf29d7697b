/*
 * Intersects two world rectangles and stores the overlap as a box shape in the owner's local
 * units.
 */
#include "game/scenes/PictureWindow.h"

#include "engine/physics/BoxShape2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void PictureWindow::Refresh() {
    auto *box = Owner()->GetComponent<BoxShape2D>();
    auto *window = Owner()->GetComponent<RectTransform>();
    RectTransform *shown = picture.Get();
    if (!box || !window || !shown) {
        return;
    }
    Rect w = window->WorldRect();
    Rect p = shown->WorldRect();
    float x0 = std::max(w.x, p.x), y0 = std::max(w.y, p.y);
    // The far edge never falls below the near one: x0 = 5 with a smaller XMax of 3 gives x1 = 5,
    // so width 0 instead of -2.
    float x1 = std::max(x0, std::min(w.XMax(), p.XMax()));
    float y1 = std::max(y0, std::min(w.YMax(), p.YMax()));
    // Back into the window's own frame, where the box's offset and size live.
    Vec3 origin = Owner()->WorldPosition();
    Vec3 scale = Owner()->WorldScale();
    // A zero scale divides by 1 instead. The size also drops the sign, so a mirrored window keeps
    // a positive box.
    auto safe = [](float s) { return s == 0 ? 1.0f : s; };
    box->offset = {((x0 + x1) / 2 - origin.x) / safe(scale.x),
                   ((y0 + y1) / 2 - origin.y) / safe(scale.y)};
    box->size = {(x1 - x0) / std::abs(safe(scale.x)), (y1 - y0) / std::abs(safe(scale.y))};
}
