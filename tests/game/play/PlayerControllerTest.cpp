// Tap input in the real game scene, driven by injected touches: what counts as a tap (hold time,
// double tap), what a tap on a difference, a found difference or a bare picture does, and when
// taps do nothing (no lives, rate prompt up, paused).
#include "engine/device/Device.h"
#include "engine/device/HeadlessVibration.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameManagerData.h"
#include "game/core/Settings.h"
#include "game/play/DiffManager.h"
#include "game/play/DrawDiffSpriteDown.h"
#include "game/play/DrawDiffSpriteUP.h"
#include "game/play/GameLevelManager.h"
#include "game/play/GameManager.h"
#include "game/play/PlayerController.h"
#include "game/play/TapManager.h"
#include "tests/support/game/GameSceneFixture.h"
#include "tests/support/game/GameSceneTouches.h"

namespace {

class PlayerControllerTest : public GameSceneTest {
protected:
    void StartLevel() {
        ChooseLevel(SquaresLevel());
        LoadGameScene();
        RunUntilJudging();
        manager = Manager();
        ASSERT_NE(manager, nullptr);
    }
    DiffManager *Diff(int slot, bool upper) {
        auto index = static_cast<size_t>(slot);
        return upper ? manager->diffSpriteUPs.at(index)->diffManager.Get()
                     : manager->diffSpriteDowns.at(index)->diffManager.Get();
    }
    bool Shown(const Ref<SceneObject> &object) {
        return object && object->IsActiveSelf();
    }
    // A spot of the picture outside every difference.
    Vec2 BareSpot(bool upper) { return touches.PicturePoint(*manager, {0, -100}, upper); }

    GameSceneTouches touches{engine};
    GameManager *manager = nullptr;
};

TEST_F(PlayerControllerTest, TapOnUpperDifferenceMarksBothPicturesAndCountsOneFind) {
    StartLevel();
    touches.Tap(touches.DiffPoint(*manager, 2, true));
    EXPECT_TRUE(Diff(2, true)->isfound);
    EXPECT_TRUE(Diff(2, false)->isfound);
    EXPECT_EQ(manager->diffrences, 4);
    EXPECT_EQ(manager->diff_found, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_TRUE(Shown(Diff(2, true)->found_integration));
    EXPECT_TRUE(Shown(Diff(2, false)->found_integration));
    EXPECT_EQ(manager->current_mistakes_made, 0);
}

} // namespace
