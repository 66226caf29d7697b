// ItemPainter: paints one SceneItem into a cairo context in cartoon style (shaded fills, dark
// outlines, soft ground shadows). The painting is clipped to the item's box rounded outwards
// to whole pixels, so nothing an item draws can land outside it.
#pragma once

#include "tools/levelgen/SceneItem.h"

#include <cairo.h>

class ItemPainter {
public:
    // Paints `item` if it is visible.
    static void Paint(cairo_t *cr, const SceneItem &item);
};
