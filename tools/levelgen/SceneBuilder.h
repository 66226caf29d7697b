// SceneBuilder: lays out a scene of a theme from a seed (the same seed always gives the same
// scene) and paints scenes: the theme's backdrop (sky, light, ground), then the items in order.
// Stateless apart from the Rng it owns during one Build call.
#pragma once

#include "tools/levelgen/Picture.h"
#include "tools/levelgen/Scene.h"

#include <cairo.h>

class SceneBuilder {
public:
    // Lays out the items of a new scene.
    static Scene Build(Theme theme, std::uint64_t seed);
    // Paints the whole picture, backdrop and items, into `cr` (a 1080 x 1000 surface).
    static void Paint(cairo_t *cr, const Scene &scene);
    // Paints the scene into a new picture of 1080 x 1000 pixels.
    static Picture Render(const Scene &scene);
    // The colours a recolour may pick for an item of this kind in this theme: plants turn to
    // autumn colours rather than to purple.
    static std::vector<Rgb> Palette(Theme theme, ItemKind kind);
};
