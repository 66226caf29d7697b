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

// Ear clipping on a doubly linked ring, wound counter-clockwise. Cost stays O(n^2): every corner
// is tested once at the start, and a cut changes only its two neighbours, which are tested again;
// an ear test looks only at the corners that are not convex, since a triangle that holds a corner
// of the outline always holds one of those. A full rescan runs only when the candidates run out
// after a cut (rare: a corner whose status changed further away).
class EarClipper {
public:
    EarClipper(const std::vector<P> &points, bool counter_clockwise, double eps)
        : points_(points), ccw_(counter_clockwise), eps_(eps) {
        const int n = static_cast<int>(points.size());
        prev_.resize(n);
        next_.resize(n);
        reflex_.assign(n, false);
        removed_.assign(n, false);
        queued_.assign(n, false);
        for (int i = 0; i < n; ++i) {
            // A clockwise input is walked backwards, so the ring always runs counter-clockwise.
            int after = (i + 1) % n, before = (i + n - 1) % n;
            next_[i] = ccw_ ? after : before;
            prev_[i] = ccw_ ? before : after;
        }
        remaining_ = n;
        for (int i = 0; i < n; ++i) {
            UpdateReflex(i);
        }
    }

    std::vector<int> Run() {
        QueueAll();
        bool cut_since_rescan = false;
        while (remaining_ > 3) {
            if (!candidates_.empty()) {
                int corner = candidates_.back();
                candidates_.pop_back();
                queued_[corner] = false;
                if (!removed_[corner] && IsEar(corner)) {
                    Clip(corner);
                    cut_since_rescan = true;
                }
            } else if (cut_since_rescan) {
                QueueAll();
                cut_since_rescan = false;
            } else if (DropFlatCorner()) {
                cut_since_rescan = true;
            } else {
                return triangles_; // self-intersecting input: keep the triangles cut so far
            }
        }
        int a = first_, b = next_[a], c = next_[b];
        if (Cross(points_[a], points_[b], points_[c]) > eps_) {
            Emit(a, b, c);
        }
        return triangles_;
    }

private:
    double CornerCross(int i) const {
        return Cross(points_[prev_[i]], points_[i], points_[next_[i]]);
    }

    bool IsEar(int i) const {
        const int before = prev_[i], after = next_[i];
        P a = points_[before], b = points_[i], c = points_[after];
        if (Cross(a, b, c) <= eps_) {
            return false;
        }
        for (int j : reflex_list_) {
            if (removed_[j] || !reflex_[j] || j == before || j == i || j == after) {
                continue;
            }
            P p = points_[j];
            if (SamePoint(p, a) || SamePoint(p, b) || SamePoint(p, c)) {
                continue;
            }
            if (InTriangle(p, a, b, c, eps_)) {
                return false;
            }
        }
        return true;
    }

    void Clip(int i) {
        Emit(prev_[i], i, next_[i]);
        Remove(i);
    }

    // Removes a corner where the outline runs straight on or doubles back (zero-area corner).
    bool DropFlatCorner() {
        for (int i = first_, k = 0; k < remaining_; i = next_[i], ++k) {
            if (std::fabs(CornerCross(i)) <= eps_) {
                Remove(i);
                return true;
            }
        }
        return false;
    }

    // Unlinks corner i; its neighbours get a new corner angle and are tested again.
    void Remove(int i) {
        const int before = prev_[i], after = next_[i];
        next_[before] = after;
        prev_[after] = before;
        removed_[i] = true;
        --remaining_;
        first_ = after;
        for (int neighbour : {before, after}) {
            UpdateReflex(neighbour);
            Queue(neighbour);
        }
        std::erase_if(reflex_list_, [this](int j) { return removed_[j] || !reflex_[j]; });
    }

    void UpdateReflex(int i) {
        bool reflex = CornerCross(i) <= eps_;
        if (reflex && !reflex_[i]) {
            reflex_list_.push_back(i);
        }
        reflex_[i] = reflex;
    }

    void Queue(int i) {
        if (!queued_[i]) {
            queued_[i] = true;
            candidates_.push_back(i);
        }
    }

    void QueueAll() {
        for (int i = first_, k = 0; k < remaining_; i = next_[i], ++k) {
            Queue(i);
        }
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
    std::vector<int> prev_;
    std::vector<int> next_;
    std::vector<bool> reflex_;
    std::vector<bool> removed_;
    std::vector<bool> queued_;
    std::vector<int> reflex_list_; // corners that are not convex (entries may be stale)
    std::vector<int> candidates_;  // corners to test for an ear
    int remaining_ = 0;
    int first_ = 0; // a corner still on the ring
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
