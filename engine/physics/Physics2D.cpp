/*
 * Answers point and rectangle queries by walking the engine's object tree afresh on each call. One
 * depth-first walk feeds each query a filtered stream of shapes, and the query keeps what it
 * needs: the nearest, a sorted list or the first overlap. Screen queries become world queries
 * through the main camera, and touch tests become rectangle queries. No state is kept between
 * calls.
 */
#include "engine/physics/Physics2D.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

SceneObject *RaycastHit2D::Object() const {
    return shape ? shape->Owner() : nullptr;
}

namespace {

bool Passes(const BoxShape2D &shape, const HitFilter &filter) {
    return shape.IsHittable() && (LayerBit(shape.Layer()) & filter.layer_mask) != 0 &&
           (filter.include_triggers || !shape.is_trigger);
}

// Calls visit(shape) for every shape that passes the filter, in hierarchy order; inactive
// subtrees are skipped whole.
template <class Visit> void ForEachShape(Engine &engine, const HitFilter &filter, Visit &&visit) {
    // Holds raw pointers, so a visitor must not destroy objects or change the tree during the
    // walk.
    std::vector<SceneObject *> stack;
    const auto &roots = engine.Roots();
    // Pushed in reverse so the first root is popped first; its children then land above the
    // remaining roots, so its subtree finishes before the next root starts.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        stack.push_back(it->get());
    }
    while (!stack.empty()) {
        SceneObject *object = stack.back();
        stack.pop_back();
        if (object->IsDestroyed() || !object->IsActiveSelf()) {
            continue;
        }
        for (BoxShape2D *shape : object->GetComponents<BoxShape2D>()) {
            if (Passes(*shape, filter)) {
                visit(shape);
            }
        }
        const auto &children = object->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
}

} // namespace

RaycastHit2D Physics2D::RaycastScreen(Engine &engine, Vec2 screen_point, HitFilter filter) {
    return RaycastWorld(engine, engine.MainCamera().ScreenToWorld(screen_point), filter);
}

RaycastHit2D Physics2D::RaycastWorld(Engine &engine, Vec2 world_point, HitFilter filter) {
    // The point is filled in even on a miss; only a null shape marks that nothing was hit.
    RaycastHit2D best{nullptr, world_point};
    float best_z = 0;
    ForEachShape(engine, filter, [&](BoxShape2D *shape) {
        if (!shape->WorldRect().Contains(world_point)) {
            return;
        }
        float z = shape->WorldZ();
        // `<=`: a later shape at the same depth is drawn on top, so it wins the tie.
        if (!best.shape || z <= best_z) {
            best.shape = shape;
            best_z = z;
        }
    });
    return best;
}

std::vector<RaycastHit2D> Physics2D::RaycastAllWorld(Engine &engine, Vec2 world_point,
                                                     HitFilter filter) {
    struct Candidate {
        BoxShape2D *shape;
        float z;
        int order;
    };
    std::vector<Candidate> candidates;
    ForEachShape(engine, filter, [&](BoxShape2D *shape) {
        if (shape->WorldRect().Contains(world_point)) {
            // The list size before the push serves as the shape's rank in hierarchy order.
            candidates.push_back({shape, shape->WorldZ(), static_cast<int>(candidates.size())});
        }
    });
    // With A (z 1, order 0), B (z 1, order 1) and C (z 0, order 2) the result is C, B, A, so the
    // front matches what RaycastWorld picks.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        return a.z != b.z ? a.z < b.z : a.order > b.order;
    });
    std::vector<RaycastHit2D> hits;
    for (const Candidate &c : candidates) {
        hits.push_back({c.shape, world_point});
    }
    return hits;
}

bool Physics2D::IsTouching(const BoxShape2D &shape, HitFilter filter) {
    if (!shape.IsHittable()) {
        return false;
    }
    // The shape is passed as the one to ignore, since its own rectangle would otherwise count as a
    // touch. The filter applies to the other shapes, not to this one.
    return OverlapRect(shape.Owner()->GetEngine(), shape.WorldRect(), filter, &shape) != nullptr;
}

BoxShape2D *Physics2D::OverlapRect(Engine &engine, const Rect &world_rect, HitFilter filter,
                                   const BoxShape2D *ignore) {
    BoxShape2D *found = nullptr;
    ForEachShape(engine, filter, [&](BoxShape2D *shape) {
        // The walk cannot stop early, so the null check keeps the first match and spares later
        // shapes the overlap test.
        if (!found && shape != ignore && shape->WorldRect().Overlaps(world_rect)) {
            found = shape;
        }
    });
    return found;
}
