// Visibility tagging: a difference region is "Yes" while its box touches the picture's visible
// window and "No" once scrolled out of it, with its found mark hidden outside and shown again
// inside only when found.
#include "game/play/DiffColliderRestrict.h"
#include "engine/physics/BoxShape2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"
#include "game/play/DiffManager.h"
#include "game/play/activateCollider.h"
#include "tests/support/game/GameTest.h"

namespace {

constexpr int WINDOW_LAYER = 8;

// The fixture places a window box spanning 400 to 600 on both axes and a region at its centre. The
// region's mark starts hidden and its hit shape is left out until a test calls Build, so the
// frames before and after the shape exists can be checked apart.
class DiffColliderRestrictTest : public GameTest {
protected:
    DiffColliderRestrictTest() {
        SceneObject *window = engine.CreateObject("Window");
        window->layer = WINDOW_LAYER;
        window->local_position = {500, 500, 0};
        window->AddComponent<BoxShape2D>()->size = {200, 200};

        region = engine.CreateObject("Region");
        region->local_position = {500, 500, 0};
        diff = region->AddComponent<DiffManager>();
        ring = engine.CreateObject("Ring", region);
        ring->SetActive(false);
        restrict = region->AddComponent<DiffColliderRestrict>();
        restrict->layerMask = LayerBit(WINDOW_LAYER);
        restrict->found_integrator = ring->Self();
    }
    void Build() { region->AddComponent<BoxShape2D>()->size = {50, 50}; }

    SceneObject *region = nullptr;
    SceneObject *ring = nullptr;
    DiffManager *diff = nullptr;
    DiffColliderRestrict *restrict = nullptr;
};

TEST_F(DiffColliderRestrictTest, TagsFollowTheWindowAndHideTheMarkOutside) {
    // A tag that is neither "Yes" nor "No" shows whether the component wrote anything at all.
    region->tag = "Untouched";
    RunFrames(1);
    EXPECT_EQ(region->tag, "Untouched") << "no hit shape yet: no tagging";
    // The fixture does not set diffManager, so the component has to pick up the one on its own
    // object.
    EXPECT_EQ(restrict->diffManager.Get(), diff);

    Build();
    RunFrames(1);
    EXPECT_EQ(region->tag, "Yes");
    EXPECT_FALSE(ring->IsActiveSelf()) << "an unfound difference shows no mark";

    diff->isfound = true;
    RunFrames(1);
    EXPECT_TRUE(ring->IsActiveSelf());

    // The box now spans 875 to 925 in x, past the window's right edge at 600. isfound stays true,
    // so only the position can hide the mark.
    region->local_position = {900, 500, 0}; // scrolled out of the window
    RunFrames(1);
    EXPECT_EQ(region->tag, "No");
    EXPECT_FALSE(ring->IsActiveSelf());

    // Half the width is 25, so the left edge lies at 595, 5 units inside the window. A partial
    // overlap is enough even though the region's centre is outside.
    region->local_position = {620, 500, 0}; // edges touch again
    RunFrames(1);
    EXPECT_EQ(region->tag, "Yes");
    EXPECT_TRUE(ring->IsActiveSelf());
}

TEST_F(DiffColliderRestrictTest, ActivateColliderSwitchesItsTargetOnAtStart) {
    SceneObject *target = engine.CreateObject("Collider");
    target->SetActive(false);
    engine.CreateObject("Switch")->AddComponent<activateCollider>()->MyCollider = target->Self();
    // MyCollider stays unset here, so the same frame also runs the component with an empty
    // reference.
    engine.CreateObject("Empty")->AddComponent<activateCollider>();
    RunFrames(1);
    EXPECT_TRUE(target->IsActiveSelf());
}

} // namespace
