/*
 * Builds a difference's tap area from its polygon: a mesh gives the box its extent, and the box
 * gives the marks their centre. The steps depend on that order. BuildRegion takes both shifts as
 * parameters so that the upper and lower regions can share it.
 */
#include "game/play/DrawDiffSpriteDown.h"

#include "engine/physics/BoxShape2D.h"
#include "engine/physics/MeshFilter.h"
#include "engine/physics/MeshRenderer.h"
#include "engine/physics/Triangulator.h"
#include "engine/scene/SceneObject.h"
#include "game/play/DiffManager.h"

#include <memory>

namespace {

void PlaceMark(SceneObject *mark, Vec2 centre, float shift_y) {
    if (mark) {
        mark->local_position = {centre.x, centre.y + shift_y, 0};
    }
}

} // namespace

void DrawDiffSpriteDown::StartDrawing() {
    BuildRegion(*Owner(), vertices2d, 0.0f, 0.0f, diffManager.Get());
}

BoxShape2D *DrawDiffSpriteDown::BuildRegion(SceneObject &region, const std::vector<Vec2> &points,
                                            float mesh_shift_y, float mark_shift_y,
                                            DiffManager *manager) {
    // Checked before any component is added, so a refused region stays unchanged.
    if (points.size() < 3) {
        return nullptr; // no polygon: the difference stays untappable rather than a stray box
    }
    std::vector<Vec3> vertices;
    vertices.reserve(points.size());
    for (Vec2 p : points) {
        vertices.push_back({p.x, p.y + mesh_shift_y, 0});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    // Triangulated from the unshifted points: moving every vertex by the same amount does not
    // change which corners form a triangle.
    mesh->SetTriangles(Triangulator::Triangulate(points));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();

    auto *renderer = region.AddComponent<MeshRenderer>();
    region.AddComponent<MeshFilter>()->mesh = mesh;
    // The box is fitted to the mesh, so the mesh must already be complete and attached.
    auto *box = BoxShape2D::AddFitted(region);
    // The mesh is needed for its shape only and is never meant to be drawn.
    renderer->enabled = false;

    if (manager) {
        // The box offset already contains the mesh shift, so mark_shift_y comes on top: an offset
        // of 200 with a shift of 10 puts the marks at 210.
        PlaceMark(manager->found_integration.Get(), box->offset, mark_shift_y);
        PlaceMark(manager->found_integration_tmp.Get(), box->offset, mark_shift_y);
    }
    return box;
}
