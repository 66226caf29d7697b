// Triangulation and mesh bounds: a difference polygon becomes a mesh whose bounds size the tap
// area, so the bounds must be exact and the triangulation must cover the polygon and nothing else.
#include "engine/physics/Mesh.h"
#include "engine/physics/BoxShape2D.h"
#include "engine/physics/MeshFilter.h"
#include "engine/physics/MeshRenderer.h"
#include "engine/physics/Triangulator.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <cmath>

namespace {

// In double: thin triangles of a many-cornered ring lose too much in float.
double TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
    double ax = a.x, ay = a.y;
    return ((b.x - ax) * (c.y - ay) - (b.y - ay) * (c.x - ax)) / 2.0;
}

double PolygonArea(const std::vector<Vec2> &p) {
    double twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 &a = p[i], &b = p[(i + 1) % p.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice / 2;
}

bool Covered(const std::vector<Vec2> &p, const std::vector<int> &tris, Vec2 q) {
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        Vec2 a = p[tris[t]], b = p[tris[t + 1]], c = p[tris[t + 2]];
        double d1 = TriangleArea(a, b, q), d2 = TriangleArea(b, c, q), d3 = TriangleArea(c, a, q);
        bool has_neg = d1 < 0 || d2 < 0 || d3<0, has_pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(has_neg && has_pos)) {
            return true;
        }
    }
    return false;
}

// Every triangle is wound like the polygon and the areas add up to the polygon's.
void ExpectExactCover(const std::vector<Vec2> &p, const std::vector<int> &tris) {
    ASSERT_EQ(tris.size(), 3 * (p.size() - 2));
    double polygon = PolygonArea(p), sum = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
        double a = TriangleArea(p[tris[t]], p[tris[t + 1]], p[tris[t + 2]]);
        EXPECT_GT(a * polygon, 0) << "triangle " << t / 3 << " wound against the polygon";
        sum += a;
    }
    EXPECT_NEAR(sum, polygon, 1e-6 * std::fabs(polygon));
}

TEST(TriangulatorTest, SquareGivesTwoTriangles) {
    std::vector<Vec2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    ExpectExactCover(square, Triangulator::Triangulate(square));
}

TEST(TriangulatorTest, ConcavePolygonsAreCoveredExactlyInEitherWinding) {
    // A "U": the notch x 40..60, y 30..100 is outside the polygon.
    std::vector<Vec2> u{{0, 0},   {100, 0}, {100, 100}, {60, 100},
                        {60, 30}, {40, 30}, {40, 100},  {0, 100}};
    for (bool reversed : {false, true}) {
        std::vector<Vec2> polygon = u;
        if (reversed) {
            std::reverse(polygon.begin(), polygon.end());
        }
        std::vector<int> tris = Triangulator::Triangulate(polygon);
        ExpectExactCover(polygon, tris);
        EXPECT_FALSE(Covered(polygon, tris, {50, 60})) << "notch covered, reversed " << reversed;
        EXPECT_TRUE(Covered(polygon, tris, {20, 80}));
        EXPECT_TRUE(Covered(polygon, tris, {50, 10}));
    }
}

TEST(TriangulatorTest, StarWithReflexCornersInPixelUnits) {
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        double angle = i * 3.14159265358979 / 5;
        double r = i % 2 == 0 ? 300 : 120;
        star.push_back({static_cast<float>(540 + r * std::cos(angle)),
                        static_cast<float>(-500 + r * std::sin(angle))});
    }
    std::vector<int> tris = Triangulator::Triangulate(star);
    ExpectExactCover(star, tris);
    EXPECT_TRUE(Covered(star, tris, {540, -500}));
}

TEST(TriangulatorTest, DegenerateInputGivesNoTrianglesAndNeverFails) {
    const float NaN = std::nanf("");
    struct Case {
        const char *what;
        std::vector<Vec2> points;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one point", {{1, 1}}},
        {"two points", {{0, 0}, {5, 5}}},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"all the same point", {{4, 4}, {4, 4}, {4, 4}}},
        {"not a number", {{0, 0}, {NaN, 0}, {0, 1}}},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(Triangulator::Triangulate(c.points).empty()) << c.what;
    }
}

TEST(TriangulatorTest, RepeatedAndStraightCornersStillCoverTheArea) {
    // A square with a repeated corner and a point in the middle of an edge.
    std::vector<Vec2> p{{0, 0}, {50, 0}, {100, 0}, {100, 100}, {100, 100}, {0, 100}};
    std::vector<int> tris = Triangulator::Triangulate(p);
    double sum = 0;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        sum += TriangleArea(p[tris[t]], p[tris[t + 1]], p[tris[t + 2]]);
    }
    EXPECT_NEAR(sum, 10000, 1e-3);
    // A self-crossing bow tie: whatever comes out, it does not fail and indices are in range.
    std::vector<Vec2> bow{{0, 0}, {100, 100}, {100, 0}, {0, 100}};
    for (int i : Triangulator::Triangulate(bow)) {
        EXPECT_TRUE(i >= 0 && i < 4);
    }
}

// A thin ring cut open by a slit: half its corners are reflex, the case where clipping ears
// from a fixed starting corner slowed to minutes. It must still be cut exactly.
std::vector<Vec2> SlitRing(int points) {
    std::vector<Vec2> ring;
    const int half = points / 2;
    const double pi = 3.14159265358979;
    for (int i = 0; i < half; ++i) {
        double angle = 0.05 + (2 * pi - 0.1) * i / (half - 1);
        ring.push_back(
            {static_cast<float>(400 * std::cos(angle)), static_cast<float>(400 * std::sin(angle))});
    }
    for (int i = half - 1; i >= 0; --i) {
        double angle = 0.05 + (2 * pi - 0.1) * i / (half - 1);
        ring.push_back(
            {static_cast<float>(380 * std::cos(angle)), static_cast<float>(380 * std::sin(angle))});
    }
    return ring;
}

TEST(TriangulatorTest, ThinRingOfManyCornersIsCoveredExactly) {
    for (bool reversed : {false, true}) {
        std::vector<Vec2> ring = SlitRing(2000);
        // Start in the middle of the outer side, where a fan of ears soon reaches the hole.
        std::rotate(ring.begin(), ring.begin() + 500, ring.end());
        if (reversed) {
            std::reverse(ring.begin(), ring.end());
        }
        std::vector<int> tris = Triangulator::Triangulate(ring);
        ExpectExactCover(ring, tris);
        EXPECT_FALSE(Covered(ring, tris, {0, 0})) << "the hole is covered, reversed " << reversed;
        EXPECT_TRUE(Covered(ring, tris, {0, 390}));
    }
}

TEST(MeshTest, BoundsAndNormalsFollowTheVertices) {
    Mesh mesh;
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.Bounds().size, (Vec3{0, 0, 0}));
    mesh.SetVertices({{10, -20, 0}, {110, -20, 0}, {60, 80, 2}});
    mesh.SetTriangles({0, 2, 1});
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.Bounds().center, (Vec3{60, 30, 1}));
    EXPECT_EQ(mesh.Bounds().size, (Vec3{100, 100, 2}));
    EXPECT_EQ(mesh.Bounds().Min(), (Vec3{10, -20, 0}));
    ASSERT_EQ(mesh.Normals().size(), 3u);
    // Indices out of range are ignored, not read.
    mesh.SetTriangles({0, 1, 7});
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.Normals()[0], (Vec3{0, 0, -1}));
}

class RegionShapeTest : public EngineTest {};

TEST_F(RegionShapeTest, AFittedBoxTakesTheMeshBoundsInTheObjectsUnits) {
    // The square region of the level format, on the lower picture and shifted as the upper one.
    std::vector<Vec2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    struct Case {
        float shift;
        Vec2 offset;
    };
    for (const Case &c : {Case{0, {50, 50}}, Case{-1320, {50, -1270}}}) {
        SceneObject *region = engine.CreateObject("region");
        region->local_position = {10, 20, 0};
        region->local_scale = {0.5f, 0.5f, 1};
        auto mesh = std::make_shared<Mesh>();
        std::vector<Vec3> vertices;
        for (Vec2 p : square) {
            vertices.push_back({p.x, p.y + c.shift, 0});
        }
        mesh->SetVertices(vertices);
        mesh->SetTriangles(Triangulator::Triangulate(square));
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        auto *renderer = region->AddComponent<MeshRenderer>();
        region->AddComponent<MeshFilter>()->mesh = mesh;
        BoxShape2D *shape = BoxShape2D::AddFitted(*region);
        renderer->enabled = false;
        EXPECT_EQ(shape->offset, c.offset);
        EXPECT_EQ(shape->size, (Vec2{100, 100}));
        EXPECT_EQ(shape->WorldRect().Center(), (Vec2{10 + c.offset.x / 2, 20 + c.offset.y / 2}));
        EXPECT_EQ(renderer->WorldBounds().center.XY(), shape->WorldRect().Center());
    }
    // Without a mesh a fitted box is the unit box at the origin.
    BoxShape2D *plain = BoxShape2D::AddFitted(*engine.CreateObject("plain"));
    EXPECT_EQ(plain->size, (Vec2{1, 1}));
    EXPECT_EQ(plain->offset, (Vec2{0, 0}));
}

} // namespace
