/*
 * Derives a hit box from a mesh's local bounds and places it in the world on request. FitToMesh
 * copies the bounds as they stand, so a mesh changed later needs another fit. WorldRect reads the
 * owner's transform on each call and applies no rotation.
 */
#include "engine/physics/BoxShape2D.h"

#include "engine/physics/MeshFilter.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

BoxShape2D *BoxShape2D::AddFitted(SceneObject &object) {
    auto *shape = object.AddComponent<BoxShape2D>();
    shape->FitToMesh();
    return shape;
}

bool BoxShape2D::FitToMesh() {
    auto *filter = Owner()->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) {
        return false;
    }
    const MeshBounds &bounds = filter->mesh->Bounds();
    offset = bounds.center.XY();
    size = {bounds.size.x, bounds.size.y};
    return true;
}

Rect BoxShape2D::WorldRect() const {
    const SceneObject *object = Owner();
    Vec3 position = object->WorldPosition();
    Vec3 scale = object->WorldScale();
    float width = std::fabs(size.x * scale.x);
    float height = std::fabs(size.y * scale.y);
    // With position.x 10, offset.x 2, scale.x -3 and size.x 4, cx is 4 and width 12, so the rect
    // starts at x = -2.
    float cx = position.x + offset.x * scale.x;
    float cy = position.y + offset.y * scale.y;
    return {cx - width / 2, cy - height / 2, width, height};
}

float BoxShape2D::WorldZ() const {
    return Owner()->WorldPosition().z;
}

const std::string &BoxShape2D::Tag() const {
    return Owner()->tag;
}

int BoxShape2D::Layer() const {
    return Owner()->layer;
}

bool BoxShape2D::IsHittable() const {
    return enabled && !IsDestroyed() && Owner() && !Owner()->IsDestroyed() &&
           Owner()->IsActiveInHierarchy();
}
