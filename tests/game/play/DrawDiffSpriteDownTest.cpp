// Difference regions on both pictures: the level record's polygon becomes an invisible mesh and a
// box hit shape fitted to its bounds, and the marks are centred on the box (the upper picture's
// mesh 1320 lower, its marks 10 higher). The hint effect sits on the box centre with no shift.
#include "game/play/DrawDiffSpriteDown.h"
#include "engine/physics/BoxShape2D.h"
#include "engine/physics/MeshFilter.h"
#include "engine/physics/MeshRenderer.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"
#include "game/play/DiffManager.h"
#include "game/play/DrawDiffSpriteUP.h"
#include "game/play/HintEffect.h"
#include "tests/support/game/GameTest.h"

#include <vector>

namespace {

const std::vector<Vec2> SQUARE{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
// A "U": the notch between the arms (x 40..60, y 40..100) lies outside the polygon.
const std::vector<Vec2> U_SHAPE{{0, 0},   {100, 0}, {100, 100}, {60, 100},
                                {60, 40}, {40, 40}, {40, 100},  {0, 100}};

class DrawDiffSpriteTest : public GameTest {
protected:
    struct Region {
        SceneObject *object;
        DiffManager *diff;
        SceneObject *ring;
        SceneObject *flash;
    };

    // A region object with its DiffManager, found ring, revisit flash and a hint effect on the
    // ring whose template makes a plain "Effect" object.
    Region MakeRegion(const std::string &name) {
        SceneObject *object = engine.CreateObject(name);
        auto *diff = object->AddComponent<DiffManager>();
        SceneObject *ring = engine.CreateObject("Ring", object);
        SceneObject *flash = engine.CreateObject("Flash", object);
        diff->found_integration = ring->Self();
        diff->found_integration_tmp = flash->Self();
        ring->AddComponent<HintEffect>()->hint_effect = [this](SceneObject &parent) {
            return engine.CreateObject("Effect", &parent);
        };
        return {object, diff, ring, flash};
    }
    Region MakeLower(const std::vector<Vec2> &points) {
        Region r = MakeRegion("Lower");
        auto *down = r.object->AddComponent<DrawDiffSpriteDown>();
        down->diffManager = r.diff->RefAs<DiffManager>();
        down->vertices2d = points;
        down->StartDrawing();
        return r;
    }
    Region MakeUpper(const std::vector<Vec2> &points) {
        Region r = MakeRegion("Upper");
        auto *up = r.object->AddComponent<DrawDiffSpriteUP>();
        up->diffManager = r.diff->RefAs<DiffManager>();
        up->vertices2d = points;
        up->StartDrawing();
        return r;
    }
};

TEST_F(DrawDiffSpriteTest, SquareGivesItsBoundsAsHitBoxAndCentresTheMarks) {
    struct Case {
        bool upper;
        Vec2 box_centre;
        Vec3 mark;
    };
    for (const Case &c :
         {Case{false, {50, 50}, {50, 50, 0}}, Case{true, {50, -1270}, {50, -1260, 0}}}) {
        SCOPED_TRACE(c.upper ? "upper" : "lower");
        Region r = c.upper ? MakeUpper(SQUARE) : MakeLower(SQUARE);
        auto *box = r.object->GetComponent<BoxShape2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->offset, c.box_centre);
        EXPECT_EQ(box->size, (Vec2{100, 100}));
        EXPECT_EQ(r.ring->local_position, c.mark);
        EXPECT_EQ(r.flash->local_position, c.mark);

        // The polygon itself is never drawn: the mesh exists but its renderer is off.
        auto *filter = r.object->GetComponent<MeshFilter>();
        ASSERT_TRUE(filter && filter->mesh);
        EXPECT_EQ(filter->mesh->Vertices().size(), 4u);
        EXPECT_EQ(filter->mesh->Triangles().size(), 6u);
        EXPECT_FALSE(r.object->GetComponent<MeshRenderer>()->enabled);
        engine.DestroyImmediate(r.object);
    }
}

TEST_F(DrawDiffSpriteTest, ConcaveNotchIsInsideTheTapArea) {
    Region r = MakeLower(U_SHAPE);
    r.object->tag = "Yes";
    RaycastHit2D hit = Physics2D::RaycastWorld(engine, {50, 80});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Object(), r.object);
    EXPECT_EQ(hit.shape->size, (Vec2{100, 100}));
}

TEST_F(DrawDiffSpriteTest, RegionIsUntappableUntilBuiltAndWithFewerThanThreePoints) {
    Region r = MakeRegion("Unbuilt");
    auto *down = r.object->AddComponent<DrawDiffSpriteDown>();
    down->vertices2d = {{0, 0}, {100, 100}};
    EXPECT_EQ(r.object->GetComponent<BoxShape2D>(), nullptr);
    down->StartDrawing();
    EXPECT_EQ(r.object->GetComponent<BoxShape2D>(), nullptr);
    EXPECT_FALSE(Physics2D::RaycastWorld(engine, {50, 50}));
}

TEST_F(DrawDiffSpriteTest, HintEffectSitsOnTheBoxCentreWithoutTheMarkShift) {
    for (bool upper : {false, true}) {
        SCOPED_TRACE(upper ? "upper" : "lower");
        Region r = upper ? MakeUpper(SQUARE) : MakeLower(SQUARE);
        r.ring->GetComponent<HintEffect>()->SpawnHintEffect(*r.object);
        SceneObject *effect = r.object->FindChild("Effect");
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->local_position, (Vec3{50, upper ? -1270.0f : 50.0f, 0}));
        engine.DestroyImmediate(r.object);
    }
}

TEST_F(DrawDiffSpriteTest, HintEffectRemovesItselfByName) {
    SceneObject *effect = engine.CreateObject("Effect");
    auto *hint = effect->AddComponent<HintEffect>();
    hint->Invoke("DestroyMe", 1.0);
    Ref<SceneObject> handle = effect->Self();
    RunSeconds(0.9);
    EXPECT_TRUE(handle);
    RunSeconds(0.2);
    EXPECT_FALSE(handle);
}

} // namespace
