// Physics2D: ray and overlap queries over the BoxShape2D shapes of an engine's live objects.
// The camera looks along +z: among shapes under a point the one with the smallest world z is
// nearest and hit first; on equal z the one later in hierarchy order (roots in order, each object
// before its children, children in sibling order: the drawing order) wins, as it is drawn on top.
// Shapes that are disabled, destroyed, on inactive objects or on a layer outside the mask are
// never hit. Queries walk the hierarchy each call (no registry to keep in step).
// Thread: main thread only.
#pragma once

#include "engine/physics/BoxShape2D.h"
#include "engine/scene/Math.h"

#include <cstdint>
#include <vector>

class Engine;
class SceneObject;

using LayerMask = std::uint32_t;

// Every layer (0 to 31).
constexpr LayerMask ALL_LAYERS = 0xFFFFFFFFu;
// The mask of one layer; layers outside 0..31 give an empty mask.
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (LayerMask{1} << layer) : LayerMask{0};
}

// The outcome of a ray test; empty (false) when nothing was hit.
struct RaycastHit2D {
    BoxShape2D *shape = nullptr;
    // The world point the ray went through.
    Vec2 point;

    explicit operator bool() const { return shape != nullptr; }
    SceneObject *Object() const;
};

struct HitFilter {
    LayerMask layer_mask = ALL_LAYERS;
    // Trigger shapes are hit unless this is false.
    bool include_triggers = true;
};

class Physics2D {
public:
    // The first shape along the camera ray through a screen point (pixels, y down).
    static RaycastHit2D RaycastScreen(Engine &engine, Vec2 screen_point, HitFilter filter = {});
    // The first shape under a world point.
    static RaycastHit2D RaycastWorld(Engine &engine, Vec2 world_point, HitFilter filter = {});
    // Every shape under a world point, first hit first.
    static std::vector<RaycastHit2D> RaycastAllWorld(Engine &engine, Vec2 world_point,
                                                     HitFilter filter = {});
    // True when `shape` touches (edges included) another hittable shape that passes the filter.
    // A shape that is not hittable itself touches nothing.
    static bool IsTouching(const BoxShape2D &shape, HitFilter filter = {});
    // The first hittable shape (in hierarchy order) touching a world rectangle, or nullptr.
    static BoxShape2D *OverlapRect(Engine &engine, const Rect &world_rect, HitFilter filter = {},
                                   const BoxShape2D *ignore = nullptr);
};
