// SceneRenderer: draws an engine's live objects through a RenderDevice. World trees (roots
// without a canvas) are drawn first, then canvases by sort order (equal orders in hierarchy
// order). Within a tree, objects draw in hierarchy order (later on top): a SpriteRenderer, an
// Image (its picture tinted, or a plain rectangle of its colour) and a Text each draw on their
// own object; a RectMask clips its descendants to its rectangle. Meshes are never drawn.
// Thread: main thread only.
#pragma once

#include "engine/scene/Math.h"

class Engine;
class RenderDevice;
class SceneObject;

class SceneRenderer {
public:
    SceneRenderer(Engine &engine, RenderDevice &device) : engine_(engine), device_(device) {}

    // The colour behind everything.
    Color clear_color{0.08f, 0.09f, 0.12f, 1};

    // Draws one frame (does not present it).
    void Render();

private:
    void DrawTree(SceneObject *object);
    void DrawOwn(SceneObject *object);

    Engine &engine_;
    RenderDevice &device_;
};
