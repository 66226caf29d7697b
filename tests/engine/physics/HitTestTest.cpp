// Ray and overlap queries through real scene objects: which shape a tap lands on decides a find, a
// miss or nothing in the game, so depth, drawing order, masks and visibility are pinned here.
#include "engine/physics/BoxShape2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

#include <functional>

namespace {

class HitTestTest : public EngineTest {
protected:
    // A 100 x 100 box centred on (200, 300) at depth z.
    BoxShape2D *AddBox(const std::string &name, float z, int layer = 0,
                       SceneObject *parent = nullptr) {
        SceneObject *object = engine.CreateObject(name, parent);
        object->local_position = {200, 300, z};
        object->layer = layer;
        auto *shape = object->AddComponent<BoxShape2D>();
        shape->size = {100, 100};
        return shape;
    }
    std::string HitName(Vec2 world, HitFilter filter = {}) {
        RaycastHit2D hit = Physics2D::RaycastWorld(engine, world, filter);
        return hit ? hit.Object()->name : "";
    }
};

TEST_F(HitTestTest, NearestDepthWinsAndTiesGoToTheLaterDrawn) {
    AddBox("far", 5);
    BoxShape2D *near = AddBox("near", -2);
    AddBox("near-twin", -2);
    EXPECT_EQ(HitName({200, 300}), "near-twin");

    // Drawing order, not creation order, breaks ties: a child created last is still drawn
    // before the root that follows its parent.
    AddBox("child", 0, 0, near->Owner())->Owner()->local_position = {0, 0, 0};
    EXPECT_EQ(HitName({200, 300}), "near-twin");
    near->Owner()->SetSiblingIndex(0);
    EXPECT_EQ(HitName({200, 300}), "near-twin");
    // One step nearer and the child wins whatever the order.
    near->Owner()->FindChild("child")->local_position = {0, 0, -0.5f};
    EXPECT_EQ(HitName({200, 300}), "child");
}

TEST_F(HitTestTest, FilteredAndHiddenShapesAreNeverHit) {
    BoxShape2D *top = AddBox("top", -3);
    AddBox("bottom", 3);

    struct Case {
        const char *what;
        std::function<void()> change;
        HitFilter filter;
        const char *expected;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, {}, "top"},
        {"top's layer masked out",
         [&] { top->Owner()->layer = 4; },
         {ALL_LAYERS & ~LayerBit(4), true},
         "bottom"},
        {"only top's layer", [&] { top->Owner()->layer = 4; }, {LayerBit(4), true}, "top"},
        {"shape disabled", [&] { top->enabled = false; }, {}, "bottom"},
        {"object hidden", [&] { top->Owner()->SetActive(false); }, {}, "bottom"},
        {"trigger, triggers included", [&] { top->is_trigger = true; }, {}, "top"},
        {"trigger, triggers excluded",
         [&] { top->is_trigger = true; },
         {ALL_LAYERS, false},
         "bottom"},
        {"everything masked", [] {}, {0, true}, ""},
    };
    for (const Case &c : cases) {
        top->Owner()->layer = 0;
        top->enabled = true;
        top->is_trigger = false;
        top->Owner()->SetActive(true);
        c.change();
        EXPECT_EQ(HitName({230, 330}, c.filter), c.expected) << c.what;
    }
}

TEST_F(HitTestTest, AHiddenParentHidesItsChildrensShapes) {
    SceneObject *panel = engine.CreateObject("panel");
    AddBox("inside", 0, 0, panel)->Owner()->local_position = {200, 300, 0};
    panel->SetActive(false);
    EXPECT_FALSE(Physics2D::RaycastWorld(engine, {200, 300}));
    panel->SetActive(true);
    EXPECT_TRUE(Physics2D::RaycastWorld(engine, {200, 300}));
}

TEST_F(HitTestTest, DestroyedShapesAreNotHitAfterTheFrameEnds) {
    BoxShape2D *box = AddBox("box", 0);
    engine.Destroy(box->Owner());
    RunFrames(1);
    EXPECT_FALSE(Physics2D::RaycastWorld(engine, {200, 300}));
}

TEST_F(HitTestTest, ARayThroughEmptySpaceHitsNothing) {
    AddBox("box", 0);
    RaycastHit2D hit = Physics2D::RaycastWorld(engine, {200, 351});
    EXPECT_FALSE(hit);
    EXPECT_EQ(hit.Object(), nullptr);
    EXPECT_TRUE(Physics2D::RaycastAllWorld(engine, {0, 0}).empty());
}

TEST_F(HitTestTest, ScreenPointsGoThroughTheCamera) {
    engine.MainCamera().SetScreenSize(540, 1000); // 2 world units per pixel
    // Parent scaled by 2 and moved: the box's offset and size scale with it.
    SceneObject *parent = engine.CreateObject("parent");
    parent->local_position = {100, 100, 0};
    parent->local_scale = {2, 2, 1};
    SceneObject *child = engine.CreateObject("child", parent);
    auto *shape = child->AddComponent<BoxShape2D>();
    shape->offset = {50, 50};
    shape->size = {100, 100};
    // World box: centre (200, 200), size 200 x 200, i.e. x 100..300, y 100..300.
    EXPECT_EQ(shape->WorldRect(), (Rect{100, 100, 200, 200}));
    // Screen (100, 900) is world (200, 200); screen (160, 900) is world (320, 200): outside.
    EXPECT_EQ(Physics2D::RaycastScreen(engine, {100, 900}).shape, shape);
    EXPECT_EQ(Physics2D::RaycastScreen(engine, {100, 900}).point, (Vec2{200, 200}));
    EXPECT_FALSE(Physics2D::RaycastScreen(engine, {160, 900}));
}

TEST_F(HitTestTest, AllHitsComeNearestFirst) {
    AddBox("a", 1);
    AddBox("b", -1);
    AddBox("c", 1);
    std::vector<std::string> names;
    for (const auto &hit : Physics2D::RaycastAllWorld(engine, {200, 300})) {
        names.push_back(hit.Object()->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(HitTestTest, TouchingChecksOtherShapesOnTheMask) {
    const int WINDOW = 8;
    BoxShape2D *window = AddBox("window", 0, WINDOW); // x 150..250, y 250..350
    SceneObject *diff = engine.CreateObject("diff");
    auto *shape = diff->AddComponent<BoxShape2D>();
    shape->size = {20, 20};

    struct Case {
        Vec3 position;
        LayerMask mask;
        bool expected;
    };
    const Case cases[] = {
        {{200, 300, 0}, LayerBit(WINDOW), true},  // inside
        {{260, 300, 0}, LayerBit(WINDOW), true},  // edges meet at x = 250
        {{261, 300, 0}, LayerBit(WINDOW), false}, // just outside
        {{200, 300, 0}, LayerBit(3), false},      // window not on the mask
    };
    for (const Case &c : cases) {
        diff->local_position = c.position;
        EXPECT_EQ(Physics2D::IsTouching(*shape, {c.mask, true}), c.expected)
            << c.position.x << " mask " << c.mask;
    }
    // The shape never touches itself, and a disabled window touches nothing.
    diff->local_position = {200, 300, 0};
    diff->layer = WINDOW;
    window->enabled = false;
    EXPECT_FALSE(Physics2D::IsTouching(*shape, {LayerBit(WINDOW), true}));
    window->enabled = true;
    shape->enabled = false;
    EXPECT_FALSE(Physics2D::IsTouching(*shape, {LayerBit(WINDOW), true}));
    EXPECT_EQ(Physics2D::OverlapRect(engine, {0, 0, 160, 260}), window);
    EXPECT_EQ(Physics2D::OverlapRect(engine, {0, 0, 140, 260}), nullptr);
}

} // namespace
