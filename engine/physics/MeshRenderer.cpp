/*
 * Scales the mesh's local box and moves it to the owner's world position, ignoring rotation.
 */
#include "engine/physics/MeshRenderer.h"

#include "engine/physics/MeshFilter.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

MeshBounds MeshRenderer::WorldBounds() const {
    auto *filter = Owner()->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) {
        return {};
    }
    const MeshBounds &local = filter->mesh->Bounds();
    Vec3 scale = Owner()->WorldScale();
    MeshBounds world;
    world.center = Owner()->WorldPosition() + local.center.Scaled(scale);
    // Absolute values keep the size positive under mirroring: 2 at scale -3 gives 6.
    world.size = {std::fabs(local.size.x * scale.x), std::fabs(local.size.y * scale.y),
                  std::fabs(local.size.z * scale.z)};
    return world;
}
