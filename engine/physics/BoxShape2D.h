// BoxShape2D: a rectangular 2D hit shape on a scene object. Offset and size are in the object's
// own frame; in the world the box sits at the object's world position and is scaled by its world
// scale (a negative scale mirrors the offset, the size stays positive). Tag and layer are the
// object's. Hit and overlap queries (Physics2D) see only enabled shapes on active objects.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

#include <string>

class SceneObject;

class BoxShape2D : public Component {
public:
    // Centre of the box relative to the object's origin, in the object's units.
    Vec2 offset;
    // Full width and height of the box in the object's units.
    Vec2 size{1, 1};
    // Trigger shapes are hit by rays (unless a query excludes them) but block nothing else.
    bool is_trigger = false;
    bool enabled = true;

    // Adds a box fitted to the bounds of the object's mesh (MeshFilter), or a 1 x 1 box at the
    // origin when the object has no mesh.
    static BoxShape2D *AddFitted(SceneObject &object);
    // Sets offset and size from the mesh of the object's MeshFilter; false when there is none.
    bool FitToMesh();

    // The box in world units.
    Rect WorldRect() const;
    // World z of the object: smaller is nearer the camera.
    float WorldZ() const;
    const std::string &Tag() const;
    int Layer() const;
    // Enabled, not destroyed, and its object active in a live scene.
    bool IsHittable() const;
};
