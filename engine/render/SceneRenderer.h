// SceneRenderer: draws an engine's live objects through a RenderDevice, after a layout pass.
// World objects are drawn first, then every root canvas (wherever it hangs) by sort order, equal
// orders in hierarchy order. Within a tree, objects draw in hierarchy order (later on top): a
// SpriteRenderer, an Image (its picture tinted, or a plain rectangle of its colour; a LazyImage
// beside it hears that it was drawn) and a Text each draw on their own object; a RectMask clips
// its own graphic and its descendants to its rectangle. Meshes are never drawn. A grid cell (a child of a GridLayout) wholly outside the clip
// is skipped with everything under it: a cell's content stays inside its cell, and a scrolled
// grid of thousands of cells then costs what its visible rows cost.
// Thread: main thread only.
#pragma once

#include "engine/scene/Math.h"

#include <utility>
#include <vector>

class Engine;
class RenderDevice;
class RectTransform;
class SceneObject;

class SceneRenderer {
public:
    SceneRenderer(Engine &engine, RenderDevice &device) : engine_(engine), device_(device) {}

    // The colour behind everything.
    Color clear_color{0.08f, 0.09f, 0.12f, 1};

    // Draws one frame (does not present it).
    void Render();

private:
    // Draws `object` and its descendants. Outside a canvas pass (`canvas_being_drawn` null) a
    // root canvas is only collected, to be drawn in the canvas pass.
    void DrawTree(SceneObject *object, SceneObject *canvas_being_drawn);
    void DrawOwn(SceneObject *object);
    // True for a grid cell that lies wholly outside the current clip.
    bool IsClippedGridCell(SceneObject &object, RectTransform &rect);

    Engine &engine_;
    RenderDevice &device_;
    std::vector<std::pair<int, SceneObject *>> canvases_;
};
