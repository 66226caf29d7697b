// MeshRenderer: the drawing switch of an object's mesh. Our renderer never draws meshes (they only
// size hit shapes); the flag is kept so scene code can switch it as it would on any renderer.
// Thread: main thread only.
#pragma once

#include "engine/physics/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

class MeshRenderer : public Component {
public:
    bool enabled = true;

    // World-space bounds of the object's mesh (MeshFilter), position and scale applied; empty
    // (all zero) without a mesh.
    MeshBounds WorldBounds() const;
};
