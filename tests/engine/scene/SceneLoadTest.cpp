// Scenes by build index: held activation, progress, survival across loads and self-destroying
// duplicates of single-instance objects.
#include "engine/net/WorkerPool.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A single-instance kind: the first registers itself and survives; a later one destroys itself.
class Singleton : public Behaviour {
public:
    // Static, so it outlives a test and its engine; the fixture resets it before the scenes are
    // registered.
    static inline Ref<Singleton> current;
    // Counts OnCreate calls, duplicates included, so it can exceed the number of live instances.
    static inline int created = 0;
    void OnCreate() override {
        ++created;
        ClaimSingleInstance(current);
    }
};

class SceneLoadTest : public EngineTest {
protected:
    // Clears the statics left by an earlier test, then registers scenes 0 to 2, which differ only
    // in their root's name. The builder runs long after the loop has ended, so it captures index
    // by value. Each scene brings its own singleton, which makes every load after the first
    // produce a duplicate.
    SceneLoadTest() {
        Singleton::current.Reset();
        Singleton::created = 0;
        for (int index = 0; index < 3; ++index) {
            engine.Scenes().Register(index, "scene" + std::to_string(index), [index](Engine &e) {
                SceneObject *root = e.CreateObject("root" + std::to_string(index));
                root->tag = "SceneRoot";
                e.CreateObject("singleton")->AddComponent<Singleton>();
            });
        }
    }
};

// With activation held, progress stops at 0.9 however many frames pass, and neither lookups nor
// OnCreate see the built objects. Once activation is allowed, a single frame finishes the load.
TEST_F(SceneLoadTest, LoadHoldsActivationAndReportsProgress) {
    auto load = engine.Scenes().LoadSceneAsync(1);
    load->allow_activation = false;
    RunFrames(3);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->is_done);
    EXPECT_EQ(engine.Find("root1"), nullptr) << "objects of an unactivated scene are not live";
    EXPECT_EQ(Singleton::created, 0) << "no hooks before activation";
    load->allow_activation = true;
    RunFrames(1);
    EXPECT_TRUE(load->is_done);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_NE(engine.Find("root1"), nullptr);
    EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), 1);
}

// Three loads create three singletons: the first survives, and those of scenes 1 and 2 remove
// themselves. That gives created == 3 with one live instance, while the roots, which do not
// survive loads, are down to root2.
TEST_F(SceneLoadTest, SurvivorStaysAndDuplicatesDestroyThemselvesAcrossTwoLoads) {
    engine.Scenes().LoadScene(0);
    RunFrames(3);
    // Kept apart from current, so that the later comparison would notice a duplicate taking over
    // the registration.
    Ref<Singleton> first = Singleton::current;
    ASSERT_TRUE(first);

    engine.Scenes().LoadScene(1);
    RunFrames(3);
    engine.Scenes().LoadScene(2);
    RunFrames(3);

    EXPECT_EQ(Singleton::current.Get(), first.Get());
    EXPECT_EQ(Singleton::created, 3);
    EXPECT_EQ(engine.FindObjectsOfType<Singleton>().size(), 1u);
    auto roots = engine.FindAllWithTag("SceneRoot");
    ASSERT_EQ(roots.size(), 1u) << "the old scenes' objects are gone";
    EXPECT_EQ(roots[0]->name, "root2");
}

// Only 0 to 2 are registered. The failure is already set when LoadSceneAsync returns, and the
// following frames show that the scene in place is not torn down.
TEST_F(SceneLoadTest, UnknownBuildIndexFailsWithoutChangingTheScene) {
    engine.Scenes().LoadScene(0);
    RunFrames(3);
    auto load = engine.Scenes().LoadSceneAsync(7);
    EXPECT_TRUE(load->failed);
    EXPECT_EQ(CountLogLinesContaining("no scene has build index 7"), 1);
    RunFrames(2);
    EXPECT_NE(engine.Find("root0"), nullptr);
}

// A scene whose builder starts two pieces of background work, finished by the test.
class SceneLoadWorkTest : public SceneLoadTest {
protected:
    // The builder hands over two predicates that the load polls. They read fixture members through
    // this, so a test finishes a piece of work by setting its flag.
    SceneLoadWorkTest() {
        engine.Scenes().Register(5, "working", [this](Engine &e) {
            e.CreateObject("root5");
            e.Scenes().AddLoadWork([this] { return first_done; });
            e.Scenes().AddLoadWork([this] { return second_done.load(); });
        });
    }
    // A plain bool, since it is set only on the test's own thread; second_done is atomic because
    // one test sets it from a pool worker.
    bool first_done = false;
    std::atomic<bool> second_done = false;
};

// A fixed step of 0 puts the clock in real time, where a load step does not block on unfinished
// work. The build and the two pieces of work share the 0.9 that comes before activation: 0.9 * 1/3
// = 0.3 once built, 0.9 * 2/3 = 0.6 after the first piece.
TEST_F(SceneLoadWorkTest, InRealTimeTheLoadWaitsForItsWorkWithProgressClimbing) {
    engine.GetClock().SetFixedStep(0);
    auto load = engine.Scenes().LoadSceneAsync(5);
    RunFrames(3);
    EXPECT_NEAR(load->progress, 0.3f, 1e-6) << "built: one step of three";
    EXPECT_EQ(engine.Find("root5"), nullptr);
    first_done = true;
    RunFrames(1);
    EXPECT_NEAR(load->progress, 0.6f, 1e-6);
    EXPECT_EQ(engine.Find("root5"), nullptr) << "activated before all of its work was done";
    second_done = true;
    RunFrames(1);
    EXPECT_TRUE(load->is_done);
    EXPECT_NE(engine.Find("root5"), nullptr);
}

// The worker needs about 50 ms, far longer than two simulated frames take to run. The load can be
// done after exactly two frames only if the load step itself blocks until second_done is set.
TEST_F(SceneLoadWorkTest, OnTheFixedStepClockTheLoadStepWaitsSoFrameCountsStayTheSame) {
    first_done = true;
    WorkerPool::Shared().Enqueue([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        second_done = true;
    });
    auto load = engine.Scenes().LoadSceneAsync(5);
    RunFrames(2); // built, then activated: as a scene without work
    EXPECT_TRUE(second_done);
    EXPECT_TRUE(load->is_done);
    EXPECT_NE(engine.Find("root5"), nullptr);
}

// Neither flag is ever set, so the load step gives up after its patience and activates the scene
// anyway. Only a lower bound is checked, with 10% slack, because a busy machine may take longer.
TEST_F(SceneLoadWorkTest, WorkThatNeverEndsHoldsTheLoadOnlyForAWhile) {
    auto load = engine.Scenes().LoadSceneAsync(5);
    auto start = std::chrono::steady_clock::now();
    RunFrames(2);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(load->is_done);
    EXPECT_NE(engine.Find("root5"), nullptr);
    EXPECT_GE(waited, SceneManager::LOAD_WORK_PATIENCE_SECONDS * 0.9);
}

TEST_F(SceneLoadTest, FindsThatMatchNothingReturnEmpty) {
    engine.CreateObject("lonely");
    EXPECT_EQ(engine.FindWithTag("NoSuchTag"), nullptr);
    EXPECT_TRUE(engine.FindAllWithTag("NoSuchTag").empty());
    EXPECT_EQ(engine.FindObjectOfType<Singleton>(), nullptr);
    EXPECT_EQ(engine.Find("lonely")->GetChild(0), nullptr);
    EXPECT_TRUE(engine.Find("lonely")->GetComponentsInChildren<Singleton>().empty());
}

} // namespace
