// Mesh: vertices and triangle indices (three per triangle, into `vertices`), with normals and an
// axis-aligned bounding box that are recomputed on request. Our renderer never draws meshes; they
// size hit shapes. Thread: any (a plain value).
#pragma once

#include "engine/scene/Math.h"

#include <vector>

// Axis-aligned box: centre and full size (extent along each axis).
struct MeshBounds {
    Vec3 center;
    Vec3 size;
    Vec3 Min() const { return center - size * 0.5f; }
    Vec3 Max() const { return center + size * 0.5f; }
};

class Mesh {
public:
    void SetVertices(std::vector<Vec3> vertices) { vertices_ = std::move(vertices); }
    // Indices out of range of the vertices are kept but ignored by the recomputations.
    void SetTriangles(std::vector<int> triangles) { triangles_ = std::move(triangles); }
    const std::vector<Vec3> &Vertices() const { return vertices_; }
    const std::vector<int> &Triangles() const { return triangles_; }
    const std::vector<Vec3> &Normals() const { return normals_; }
    const MeshBounds &Bounds() const { return bounds_; }

    // Bounds of every vertex (all zero for a mesh without vertices).
    void RecalculateBounds();
    // Per-vertex normals: the normalised sum of the faces around each vertex; a vertex on no
    // triangle gets (0, 0, -1), facing the camera.
    void RecalculateNormals();

private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vec3> normals_;
    MeshBounds bounds_;
};
