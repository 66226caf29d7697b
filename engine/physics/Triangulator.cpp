#include "engine/physics/Triangulator.h"

#include <algorithm>
#include <cmath>

namespace {

struct P {
    double x;
    double y;
};

double Cross(P a, P b, P c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double SignedArea(const std::vector<P> &points) {
    double twice = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const P &a = points[i];
        const P &b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// True when p lies inside or on the counter-clockwise triangle abc.
bool InTriangle(P p, P a, P b, P c, double eps) {
    return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

bool SamePoint(P a, P b) {
    return a.x == b.x && a.y == b.y;
}

class EarClipper {
public:
    EarClipper(const std::vector<P> &points, bool counter_clockwise, double eps)
        : points_(points), ccw_(counter_clockwise), eps_(eps) {
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            ring_.push_back(i);
        }
        if (!ccw_) {
            std::reverse(ring_.begin(), ring_.end());
        }
    }

    std::vector<int> Run() {
        while (ring_.size() > 3) {
            if (!ClipOneEar() && !DropFlatCorner()) {
                // Self-intersecting input: keep the triangles cut so far.
                return triangles_;
            }
        }
        if (Cross(At(0), At(1), At(2)) > eps_) {
            Emit(ring_[0], ring_[1], ring_[2]);
        }
        return triangles_;
    }

private:
    P At(size_t k) const { return points_[ring_[k]]; }

    bool IsEar(size_t k) const {
        size_t n = ring_.size();
        size_t prev = (k + n - 1) % n, next = (k + 1) % n;
        P a = At(prev), b = At(k), c = At(next);
        if (Cross(a, b, c) <= eps_) {
            return false;
        }
        for (size_t j = 0; j < n; ++j) {
            if (j == prev || j == k || j == next) {
                continue;
            }
            P p = At(j);
            if (SamePoint(p, a) || SamePoint(p, b) || SamePoint(p, c)) {
                continue;
            }
            if (InTriangle(p, a, b, c, eps_)) {
                return false;
            }
        }
        return true;
    }

    bool ClipOneEar() {
        size_t n = ring_.size();
        for (size_t k = 0; k < n; ++k) {
            if (IsEar(k)) {
                Emit(ring_[(k + n - 1) % n], ring_[k], ring_[(k + 1) % n]);
                ring_.erase(ring_.begin() + static_cast<long>(k));
                return true;
            }
        }
        return false;
    }

    // Removes a corner where the outline runs straight on or doubles back (zero-area corner).
    bool DropFlatCorner() {
        size_t n = ring_.size();
        for (size_t k = 0; k < n; ++k) {
            if (std::fabs(Cross(At((k + n - 1) % n), At(k), At((k + 1) % n))) <= eps_) {
                ring_.erase(ring_.begin() + static_cast<long>(k));
                return true;
            }
        }
        return false;
    }

    // Triangles are cut counter-clockwise; write them back in the input's winding.
    void Emit(int a, int b, int c) {
        triangles_.push_back(a);
        triangles_.push_back(ccw_ ? b : c);
        triangles_.push_back(ccw_ ? c : b);
    }

    const std::vector<P> &points_;
    bool ccw_;
    double eps_;
    std::vector<int> ring_;
    std::vector<int> triangles_;
};

} // namespace

std::vector<int> Triangulator::Triangulate(const std::vector<Vec2> &polygon) {
    if (polygon.size() < 3) {
        return {};
    }
    std::vector<P> points;
    double extent = 0;
    for (const Vec2 &v : polygon) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            return {};
        }
        points.push_back({v.x, v.y});
        extent = std::max(
            {extent, std::fabs(static_cast<double>(v.x)), std::fabs(static_cast<double>(v.y))});
    }
    // Tolerance for "zero area", relative to the polygon's size so pixel and unit polygons behave
    // alike.
    double eps = 1e-9 * std::max(extent * extent, 1e-12);
    double area = SignedArea(points);
    if (std::fabs(area) <= eps) {
        return {};
    }
    return EarClipper(points, area > 0, eps).Run();
}
