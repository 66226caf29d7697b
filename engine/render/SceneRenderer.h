// SceneRenderer: draws an engine's live objects through a RenderDevice, after a layout pass.
// World objects are drawn first, then every root canvas (wherever it hangs) by sort order, equal
// orders in hierarchy order. Within a tree, objects draw in hierarchy order (later on top): a
// SpriteRenderer, an Image (its picture tinted, or a plain rectangle of its colour; a LazyImage
// beside it hears that it was drawn) and a Text each draw on their own object; a RectMask clips
// its own graphic and its descendants to its rectangle. Meshes are never drawn. A grid cell (a
// child of a GridLayout) wholly outside the clip is skipped with everything under it: a cell's
// content stays inside its cell, and a scrolled grid of thousands of cells then costs what its
// visible rows cost. The frame's steps are collected first and drawn from the last opaque plain
// fill of the whole screen on (a screen's backdrop): what lies under it, the clear colour
// included, is not drawn at all (a LazyImage there is not told it was drawn).
// Thread: main thread only.
#pragma once

#include "engine/scene/Math.h"

#include <optional>
#include <utility>
#include <vector>

class Engine;
class RenderDevice;
class RectTransform;
class SceneObject;
class Text;

class SceneRenderer {
public:
    SceneRenderer(Engine &engine, RenderDevice &device) : engine_(engine), device_(device) {}

    // The colour behind everything.
    Color clear_color{0.08f, 0.09f, 0.12f, 1};

    // Draws one frame (does not present it).
    void Render();

private:
    // One step of a frame's drawing, in drawing order: an object's own graphics, or a clip.
    struct DrawStep {
        enum class Kind { Own, PushClip, PopClip };
        Kind kind;
        SceneObject *object;
        Rect clip; // screen pixels, for PushClip
    };

    // Adds the steps that draw `object` and its descendants. Outside a canvas pass
    // (`canvas_being_drawn` null) a root canvas is only collected, for the canvas pass.
    void CollectTree(SceneObject *object, SceneObject *canvas_being_drawn);
    // True for an opaque plain fill over the whole screen.
    bool CoversScreen(SceneObject &object) const;
    void DrawOwn(SceneObject *object);
    // True for a grid cell that lies wholly outside the current clip.
    bool IsClippedGridCell(SceneObject &object, RectTransform &rect);
    // Hands every text of the live objects, hidden ones included, to the device to prepare.
    void PrepareTexts();
    // The size in logical pixels a label is drawn at.
    float FontPixels(const Text &text) const;

    Engine &engine_;
    RenderDevice &device_;
    std::vector<std::pair<int, SceneObject *>> canvases_;
    std::vector<DrawStep> steps_;
    // The last step that covers the screen, outside every clip.
    std::optional<size_t> cover_;
    bool drew_text_ = false;
    // The roots, live and being built, and the active scene, when texts were last prepared.
    struct SceneSet {
        size_t live = 0;
        size_t building = 0;
        int active = -1;
        bool operator==(const SceneSet &) const = default;
    };
    SceneSet texts_prepared_for_{};
};
