// The frame order and the hook order are what every scene relies on; these tests pin them down.
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Small behaviours write labelled entries into this one shared journal as the engine calls their
// hooks, and the tests compare it with the exact sequence they expect. A test builds objects,
// steps the engine with RunFrames, then reads the journal. Create, enable and disable entries
// appear as soon as an object is built or toggled, while start, update, late and destroy entries
// need a frame. Tests that care about a single frame therefore clear the journal just before
// running it.
std::vector<std::string> journal;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void OnCreate() override { journal.push_back(label_ + ":create"); }
    void OnEnable() override { journal.push_back(label_ + ":enable"); }
    void OnStart() override { journal.push_back(label_ + ":start"); }
    void OnUpdate() override { journal.push_back(label_ + ":update"); }
    void OnLateUpdate() override { journal.push_back(label_ + ":late"); }
    void OnDisable() override { journal.push_back(label_ + ":disable"); }
    void OnDestroy() override { journal.push_back(label_ + ":destroy"); }

private:
    std::string label_;
};

// Writes one entry in every step of the frame it can observe.
class StepProbe : public Behaviour {
public:
    void OnCreate() override {
        // The name has to be registered before OnStart invokes it; the create hook runs earlier,
        // so it is known by then.
        RegisterMethod("Delayed", [] { journal.push_back("invoke"); });
    }
    void OnStart() override {
        journal.push_back("start");
        // Both routines wait before their first write, so starting them here adds nothing to the
        // journal yet.
        StartRoutine(Loop());
        StartRoutine(EndLoop());
        Invoke("Delayed", 0);
    }
    void OnUpdate() override { journal.push_back("update"); }
    void OnLateUpdate() override { journal.push_back("late"); }

private:
    Routine Loop() {
        for (;;) {
            // Waiting first means a routine started in frame one writes its first entry in frame
            // two, between update and late.
            co_await NextFrame();
            journal.push_back("routine");
        }
    }
    Routine EndLoop() {
        for (;;) {
            co_await EndOfFrame();
            journal.push_back("end-of-frame");
        }
    }
};

class FrameOrderTest : public EngineTest {
protected:
    // The journal outlives each fixture, so entries left by an earlier test in the same process
    // must go before this one records.
    FrameOrderTest() { journal.clear(); }
};

TEST_F(FrameOrderTest, HooksRunCreateEnableStartUpdateDisableDestroy) {
    SceneObject *object = engine.CreateObject("a");
    object->AddComponent<Recorder>("a");
    RunFrames(2);
    object->SetActive(false);
    object->SetActive(true);
    engine.Destroy(object);
    // Two frames give one start but two update and late pairs. Hiding and showing again adds
    // disable and enable at once, without a second start, and the Destroy call has added nothing
    // yet.
    EXPECT_THAT(journal, ElementsAre("a:create", "a:enable", "a:start", "a:update", "a:late",
                                     "a:update", "a:late", "a:disable", "a:enable"));
    RunFrames(1);
    EXPECT_EQ(journal.back(), "a:destroy");
    // Read from the back, so the test fixes only that disable comes right before destroy, not what
    // else that last frame wrote.
    EXPECT_EQ(journal[journal.size() - 2], "a:disable");
}

TEST_F(FrameOrderTest, StepsOfOneFrameRunInTheDocumentedOrder) {
    engine.CreateObject("probe")->AddComponent<StepProbe>();
    RunFrames(1);
    // First frame: start, update; the invoke of delay 0 is due; end-of-frame wait resumes.
    EXPECT_THAT(journal, ElementsAre("start", "update", "invoke", "late", "end-of-frame"));
    journal.clear();
    RunFrames(1);
    // The delayed call fired once and does not repeat, and the NextFrame wait from frame one now
    // resumes after update.
    EXPECT_THAT(journal, ElementsAre("update", "routine", "late", "end-of-frame"));
}

TEST_F(FrameOrderTest, EveryFrameHooksRunInCreationOrderAndSkipInactiveObjects) {
    SceneObject *first = engine.CreateObject("first");
    SceneObject *second = engine.CreateObject("second");
    // Components are added in the reverse order of their objects, which shows that hook order
    // follows the creation of the component, not of its object.
    second->AddComponent<Recorder>("second");
    first->AddComponent<Recorder>("first");
    SceneObject *hidden = engine.CreateObject("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>("hidden");
    RunFrames(1);
    // The first frame uses up the create, enable and start entries, leaving only the per-frame
    // hooks to compare.
    journal.clear();
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("second:update", "first:update", "second:late", "first:late"));
}

TEST_F(FrameOrderTest, ChildOfHiddenParentIsNotCreatedUntilShown) {
    SceneObject *parent = engine.CreateObject("parent");
    parent->SetActive(false);
    SceneObject *child = engine.CreateObject("child", parent);
    child->AddComponent<Recorder>("child");
    // An inactive parent holds back even the create hook; SetActive on the parent then runs create
    // and enable before it returns, with no frame needed.
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child:create", "child:enable"));
}

// Shows another object when it starts.
class Shower : public Recorder {
public:
    Shower(std::string label, SceneObject *shown) : Recorder(std::move(label)), shown_(shown) {}
    void OnStart() override {
        // Journals its own start before showing the other object, so the order of start entries
        // matches the order in which the hooks were entered.
        Recorder::OnStart();
        shown_->SetActive(true);
    }

private:
    // Not owned: the object must still exist when the start hook runs.
    SceneObject *shown_;
};

// Overrides only the end-of-frame hook.
class LateOnly : public Behaviour {
public:
    void OnLateUpdate() override { journal.push_back("late-only"); }
};

TEST_F(FrameOrderTest, BehavioursHiddenBeforeTheirStartStartInCreationOrderWhenShown) {
    SceneObject *a = engine.CreateObject("a");
    a->AddComponent<Recorder>("a");
    a->SetActive(false);
    SceneObject *d = engine.CreateObject("d");
    d->AddComponent<Recorder>("d");
    d->SetActive(false);
    // Neither behaviour starts in these frames, so both starts are still pending when their
    // objects are shown later.
    RunFrames(2);
    // Shown in the frame a later one is made: the earlier one still starts first.
    engine.CreateObject("b")->AddComponent<Recorder>("b");
    a->SetActive(true);
    journal.clear();
    RunFrames(1);
    EXPECT_THAT(journal,
                ElementsAre("a:start", "b:start", "a:update", "b:update", "a:late", "b:late"));
    // Shown by the start hook of one made before it: it starts in the same step.
    SceneObject *c = engine.CreateObject("c");
    c->SetActive(false);
    c->AddComponent<Recorder>("c-first");
    c->SetActive(true);
    journal.clear();
    RunFrames(1);
    // Only the new behaviour starts; a and b had their single start in the frame before.
    EXPECT_THAT(journal, ElementsAre("c-first:start", "a:update", "b:update", "c-first:update",
                                     "a:late", "b:late", "c-first:late"));
    // Shown by the start hook of one made before it: it starts in the same step; one made
    // before the showing one and shown by it waits for the next frame.
    SceneObject *h = engine.CreateObject("h");
    SceneObject *g = engine.CreateObject("g");
    // The component on g is made before the one on h, although h is the older object. When g's
    // start shows h, h is therefore still ahead in the start order and starts in the same step.
    g->AddComponent<Shower>("g", h);
    h->AddComponent<Recorder>("h");
    g->SetActive(false);
    h->SetActive(false);
    RunFrames(1);
    g->SetActive(true);
    SceneObject *late = engine.CreateObject("late");
    late->SetActive(false);
    // The component on d is older than this one, so the start step has already passed d's place
    // when it is shown.
    late->AddComponent<Shower>("late", d);
    late->SetActive(true);
    journal.clear();
    RunFrames(1);
    std::vector<std::string> starts;
    // Keeps only the start entries, since the same frame also journals enables, updates and late
    // updates.
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(starts),
                 [](const std::string &entry) { return entry.ends_with(":start"); });
    EXPECT_THAT(starts, ElementsAre("g:start", "h:start", "late:start"));
    journal.clear();
    RunFrames(1);
    // The pending start runs before any update of the next frame, so it is the first entry.
    EXPECT_EQ(journal.front(), "d:start");
}

TEST_F(FrameOrderTest, AnEndOfFrameHookRunsEveryFrameWithoutAnEveryFrameHook) {
    engine.CreateObject("late")->AddComponent<LateOnly>();
    RunFrames(3);
    // Three frames give three entries, so the late hook does not depend on the behaviour also
    // overriding OnUpdate.
    EXPECT_THAT(journal, ElementsAre("late-only", "late-only", "late-only"));
}

class Thrower : public Behaviour {
public:
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

TEST_F(FrameOrderTest, ExceptionInAHookIsLoggedWithTheObjectNameAndTheFrameGoesOn) {
    engine.CreateObject("bad")->AddComponent<Thrower>();
    engine.CreateObject("good")->AddComponent<Recorder>("good");
    RunFrames(1);
    EXPECT_EQ(CountLogLinesContaining("OnUpdate of 'bad' threw: boom"), 1);
    // The throwing behaviour was created first, so its update comes first; finding this entry
    // shows the exception did not end the update step.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good:update"), journal.end());
}

class SelfDestroyer : public Behaviour {
public:
    // Adds an object and destroys its own owner from inside the update step. Owner() can still be
    // used afterwards because Destroy only queues the removal.
    void OnUpdate() override {
        engine_spawned = Owner()->GetEngine().CreateObject("spawned");
        Owner()->GetEngine().Destroy(Owner());
    }
    SceneObject *engine_spawned = nullptr;
};

TEST_F(FrameOrderTest, DestructionIsDeferredAndReferencesGoEmpty) {
    SceneObject *object = engine.CreateObject("doomed");
    SceneObject *child = engine.CreateObject("child", object);
    auto *destroyer = object->AddComponent<SelfDestroyer>();
    // References are taken before the destruction because the raw pointers dangle once the frame
    // has run; a Ref can still be tested then.
    Ref<SceneObject> object_ref = object->Self();
    Ref<SceneObject> child_ref = child->Self();
    Ref<SelfDestroyer> component_ref = destroyer->RefAs<SelfDestroyer>();
    engine.Destroy(object);
    EXPECT_TRUE(object_ref) << "destruction waits for the end of the frame";
    RunFrames(1);
    EXPECT_FALSE(object_ref);
    // The child was never destroyed by name: it goes with its parent, as does the component.
    EXPECT_FALSE(child_ref);
    EXPECT_FALSE(component_ref);
    EXPECT_EQ(engine.Find("doomed"), nullptr);
}

} // namespace
