// Routines and delayed calls in scaled and real time.
#include "engine/scene/Engine.h"
#include "tests/support/EngineTest.h"

namespace {

// Waiter's coroutines set a flag only after their co_await, so a flag that is still false shows
// the routine never got past its wait. The tests start a wait or a named delayed call on the
// fixture's Waiter, move the engine on with RunSeconds and then read the flags or the call
// counter.
class Waiter : public Behaviour {
public:
    bool scaled_done = false;
    bool real_done = false;
    int invoked = 0;
    void OnCreate() override {
        // Invoke takes a name rather than a function, so the name has to be registered here before
        // a test can schedule it.
        RegisterMethod("AutoClose", [this] { ++invoked; });
    }
    Routine WaitScaled(double s) {
        co_await WaitSeconds(s);
        scaled_done = true;
    }
    Routine WaitReal(double s) {
        co_await WaitRealSeconds(s);
        real_done = true;
    }
};

class RoutineTest : public EngineTest {
protected:
    Waiter *waiter = engine.CreateObject("waiter")->AddComponent<Waiter>();
};

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroWhileRealWaitGoesOn) {
    waiter->StartRoutine(waiter->WaitScaled(1.0));
    waiter->StartRoutine(waiter->WaitReal(1.0));
    engine.GetClock().SetTimeScale(0);
    RunSeconds(2.0);
    EXPECT_FALSE(waiter->scaled_done);
    EXPECT_TRUE(waiter->real_done);
    engine.GetClock().SetTimeScale(1);
    RunSeconds(1.05);
    EXPECT_TRUE(waiter->scaled_done);
}

TEST_F(RoutineTest, ScaledWaitEndsAfterItsSeconds) {
    waiter->StartRoutine(waiter->WaitScaled(0.5));
    RunSeconds(0.45);
    EXPECT_FALSE(waiter->scaled_done);
    RunSeconds(0.1);
    EXPECT_TRUE(waiter->scaled_done);
}

// No frame runs between disabling and enabling, so the routine must be dropped by
// SetEnabled(false) itself and not merely paused until the owner is enabled again.
TEST_F(RoutineTest, RoutineStopsWhenItsOwnerIsDisabled) {
    waiter->StartRoutine(waiter->WaitScaled(0.2));
    waiter->SetEnabled(false);
    waiter->SetEnabled(true);
    RunSeconds(0.5);
    EXPECT_FALSE(waiter->scaled_done);
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
    RoutineId id = waiter->StartRoutine(waiter->WaitScaled(0.2));
    waiter->StopRoutine(id);
    RunSeconds(0.5);
    EXPECT_FALSE(waiter->scaled_done);
}

TEST_F(RoutineTest, DelayedCallRunsWhileHiddenAndNeverAfterDestruction) {
    waiter->Invoke("AutoClose", 0.5);
    waiter->Owner()->SetActive(false);
    EXPECT_TRUE(waiter->IsInvoking("AutoClose"));
    RunSeconds(0.6);
    EXPECT_EQ(waiter->invoked, 1);

    Waiter *doomed = engine.CreateObject("doomed")->AddComponent<Waiter>();
    // The weak reference is taken before Destroy, because the raw pointer must not be used once
    // the object is gone.
    Ref<Waiter> doomed_ref = doomed->RefAs<Waiter>();
    doomed->Invoke("AutoClose", 0.5);
    engine.Destroy(doomed->Owner());
    RunSeconds(1.0);
    EXPECT_FALSE(doomed_ref);
}

TEST_F(RoutineTest, DelayedCallOfAnUnknownNameIsLoggedAndIgnored) {
    waiter->Invoke("NoSuchMethod", 0.1);
    EXPECT_EQ(CountLogLinesContaining("has no method named NoSuchMethod"), 1);
    EXPECT_FALSE(waiter->IsInvoking("NoSuchMethod"));
}

TEST_F(RoutineTest, CancelInvokeDropsThePendingCall) {
    waiter->Invoke("AutoClose", 0.2);
    waiter->CancelInvoke("AutoClose");
    RunSeconds(0.5);
    EXPECT_EQ(waiter->invoked, 0);
}

} // namespace
