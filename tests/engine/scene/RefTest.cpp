// Weak references to scene objects and the bindings made through them: a binding calls its
// method while the target lives and does nothing once it is destroyed; showing or hiding through
// an emptied reference is harmless.
#include "engine/scene/Engine.h"
#include "tests/support/EngineTest.h"

#include <string>

namespace {

class Counter : public Behaviour {
public:
    int calls = 0;
    std::string last;
    void Count() { ++calls; }
    void Note(const std::string &text) { last = text; }
};

class RefTest : public EngineTest {};

TEST_F(RefTest, CallOnCallsWhileTheTargetLivesAndNothingAfter) {
    SceneObject *object = engine.CreateObject("counter");
    Counter *counter = object->AddComponent<Counter>();
    std::function<void()> count = CallOn(counter->RefAs<Counter>(), &Counter::Count);
    std::function<void()> note = CallOn(counter->RefAs<Counter>(), &Counter::Note, "pressed");

    count();
    count();
    note();
    EXPECT_EQ(counter->calls, 2);
    EXPECT_EQ(counter->last, "pressed");

    engine.Destroy(object);
    RunFrames(1);
    count(); // the target is gone: no call, no crash
    note();
}

TEST_F(RefTest, SetActiveIfPresentShowsHidesAndIgnoresAnEmptyReference) {
    SceneObject *object = engine.CreateObject("panel");
    Ref<SceneObject> panel = object->Self();
    SetActiveIfPresent(panel, false);
    EXPECT_FALSE(object->IsActiveSelf());
    SetActiveIfPresent(panel, true);
    EXPECT_TRUE(object->IsActiveSelf());

    engine.Destroy(object);
    RunFrames(1);
    EXPECT_FALSE(panel);
    SetActiveIfPresent(panel, false);
    SetActiveIfPresent(Ref<SceneObject>(), true);
}

} // namespace
