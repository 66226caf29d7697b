/*
 * Recomputes the box and normals from the vertex and index lists. Setting new lists leaves both
 * results stale until these methods are called.
 */
#include "engine/physics/Mesh.h"

#include <algorithm>
#include <cmath>

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 2 and 6 give centre 4
    // and size 4.
    Vec3 lo = vertices_.front();
    Vec3 hi = lo;
    for (const Vec3 &v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.size = hi - lo;
}

namespace {

Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vec3{});
    const int count = static_cast<int>(vertices_.size());
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            continue;
        }
        // The cross product is left unnormalised, so its length, twice the triangle's area, makes
        // larger faces weigh more.
        Vec3 face = Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        for (int i : {a, b, c}) {
            normals_[i] = normals_[i] + face;
        }
    }
    for (Vec3 &n : normals_) {
        float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // Zero length also arises when faces cancel out; the fallback avoids dividing by zero.
        n = length > 0 ? n * (1.0f / length) : Vec3{0, 0, -1};
    }
}
