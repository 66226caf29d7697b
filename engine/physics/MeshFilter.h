// MeshFilter: holds the mesh of a scene object (shared, so a mesh can be built once and kept).
// Thread: main thread only.
#pragma once

#include "engine/physics/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};
