// PhysicsBench: triangulation of a difference outline at 12, 100 and 1,000 corners (a thin ring
// cut open by a slit, half its corners reflex), to show how the cost grows with the corner count.
// The anchor is one pass over the corners computing the polygon's area, the least any
// triangulation must do: the ratio to it shows the growth without the machine's load.
#include "engine/physics/Triangulator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

std::vector<Vec2> SlitRing(int points) {
    std::vector<Vec2> ring;
    const int half = points / 2;
    const double pi = 3.14159265358979;
    for (int side = 0; side < 2; ++side) {
        double radius = side == 0 ? 400 : 380;
        for (int k = 0; k < half; ++k) {
            int i = side == 0 ? k : half - 1 - k;
            double angle = 0.05 + (2 * pi - 0.1) * i / (half - 1);
            ring.push_back({static_cast<float>(radius * std::cos(angle)),
                            static_cast<float>(radius * std::sin(angle))});
        }
    }
    return ring;
}

double Area(const std::vector<Vec2> &ring) {
    double twice = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec2 &a = ring[i], &b = ring[(i + 1) % ring.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice / 2;
}

// Seconds of one area pass over ring, averaged over enough passes to be measurable.
double AnchorSeconds(const std::vector<Vec2> &ring) {
    constexpr int PASSES = 20000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < PASSES; ++i) {
        benchmark::DoNotOptimize(Area(ring));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / PASSES;
}

void BM_Triangulate(benchmark::State &state) {
    const std::vector<Vec2> ring = SlitRing(static_cast<int>(state.range(0)));
    const double anchor = AnchorSeconds(ring);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::vector<int> triangles = Triangulator::Triangulate(ring);
        benchmark::DoNotOptimize(triangles.data());
    }
    double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                  static_cast<double>(state.iterations());
    state.counters["corners"] = static_cast<double>(ring.size());
    state.counters["x_area_pass"] = each / anchor;
}

BENCHMARK(BM_Triangulate)->Arg(12)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
