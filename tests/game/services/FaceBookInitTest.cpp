// Social SDK start-up: initialisation or app activation once per run, a logged init failure, and
// the hide callback that stops the game's clock (the level timer of a real game scene) while the
// SDK covers the game.
#include "engine/sdk/SocialSdk.h"
#include "game/play/GameManager.h"
#include "game/services/FaceBookInit.h"
#include "tests/support/game/GameSceneFixture.h"

namespace {

class FaceBookInitTest : public GameSceneTest {
protected:
    SocialSdk &Sdk() { return SocialSdk::Of(engine); }
    FaceBookInit *Start() {
        auto *init = engine.CreateObject("FaceBookInit")->AddComponent<FaceBookInit>();
        RunFrames(1); // the SDK completes its initialisation on the next frame
        return init;
    }
};

TEST_F(FaceBookInitTest, InitialisesOnceAndReportsTheActivation) {
    FaceBookInit *init = Start();
    EXPECT_TRUE(Sdk().IsInitialized());
    EXPECT_EQ(Sdk().ActivationCount(), 1);
    EXPECT_FALSE(init->firstTime);
    // A later scene brings a second object: it goes and starts nothing.
    SceneObject *second = engine.CreateObject("FaceBookInit");
    second->AddComponent<FaceBookInit>();
    Ref<SceneObject> second_ref = second->Self();
    RunFrames(2);
    EXPECT_FALSE(second_ref);
    EXPECT_EQ(Sdk().ActivationCount(), 1);
}

TEST_F(FaceBookInitTest, AnSdkAlreadyInitialisedOnlyGetsTheActivation) {
    Sdk().Init({}, {});
    RunFrames(1);
    Start();
    EXPECT_EQ(Sdk().ActivationCount(), 1);
    Sdk().ReportHide(); // the game's hide callback was never installed
    EXPECT_EQ(engine.GetClock().TimeScale(), 1);
}

TEST_F(FaceBookInitTest, AFailedInitialisationIsLoggedAndNothingElse) {
    Sdk().SimulateInitFailure(true);
    Start();
    EXPECT_FALSE(Sdk().IsInitialized());
    EXPECT_EQ(Sdk().ActivationCount(), 0);
    EXPECT_EQ(CountLogLinesContaining("Failed to Initialize the social SDK"), 1);
}

TEST_F(FaceBookInitTest, WhileTheSdkHidesTheGameTheLevelTimerStandsStill) {
    Start();
    ChooseLevel(SquaresLevel());
    LoadGameScene();
    RunUntilJudging();
    GameManager *manager = Manager();
    ASSERT_NE(manager, nullptr);

    RunSeconds(1);
    float before = manager->PlayedSeconds();
    Sdk().ReportHide();
    EXPECT_EQ(engine.GetClock().TimeScale(), 0);
    RunSeconds(3);
    EXPECT_EQ(manager->PlayedSeconds(), before);

    Sdk().ReportShow();
    EXPECT_EQ(engine.GetClock().TimeScale(), 1);
    RunSeconds(2);
    EXPECT_NEAR(manager->PlayedSeconds(), before + 2, 0.05);
}

} // namespace
