/*
 * Checks how coroutine tasks start, wait, fail and hand over results, with worker threads or
 * hand-opened gates as the thing awaited. A task runs as soon as it is called, up to its first
 * real wait, and continues only when the main thread pumps the dispatcher. The tests use this to
 * look at a task between a release and its effect. Combined, detached and dropped tasks are
 * covered by the same steps: start, release in a chosen order, pump, then inspect.
 */
#include "engine/net/Task.h"
#include "engine/log/Log.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/net/TaskPump.h"
#include "engine/net/WhenAll.h"
#include "engine/net/WorkerPool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// Outside the anonymous namespace: the tests derive from it at namespace scope.
class TaskTest : public testing::Test {
protected:
    TaskTest() {
        MainThreadDispatcher::Instance().BindToCurrentThread();
        MainThreadDispatcher::Instance().Clear();
    }
    // A sink set by a test refers to that test's locals, so it is replaced before the next test
    // can log.
    ~TaskTest() override { Log::SetSink({}); }
};

namespace {

// Something a task waits for, released by the test; release resumes the waiter through the
// dispatcher as off-thread work does.
class Gate {
public:
    // A gate released before it is awaited lets the coroutine go straight on without suspending.
    bool await_ready() const { return released_; }
    // There is room for one handle, so a gate serves one waiting coroutine.
    void await_suspend(std::coroutine_handle<> waiter) { waiter_ = waiter; }
    void await_resume() const {
        // An empty text means success; other text is thrown inside the waiting coroutine.
        if (!failure_.empty())
            throw std::runtime_error(failure_);
    }
    // The state is set before the resume is posted, because await_resume reads it when the
    // coroutine continues. The gate must therefore live until the dispatcher has been pumped.
    void Release(std::string failure = "") {
        released_ = true;
        failure_ = std::move(failure);
        if (waiter_)
            MainThreadDispatcher::Instance().Post([w = waiter_] { w.resume(); });
    }

private:
    bool released_ = false;
    std::string failure_;
    std::coroutine_handle<> waiter_;
};

Task<int> Gated(Gate &gate, int value) {
    co_await gate;
    co_return value;
}

// The count rises only when the gate opens without a failure, since a throw at the await skips the
// increment.
Task<void> GatedVoid(Gate &gate, int &ended) {
    co_await gate;
    ++ended;
}

void Pump() {
    // A resumed coroutine may post further work, so this repeats until a round runs nothing.
    while (MainThreadDispatcher::Instance().RunPending() > 0) {
    }
}
} // namespace

TEST_F(TaskTest, WorkerResultResumesTheAwaiterOnTheMainThread) {
    WorkerPool pool(2);
    const std::thread::id main_id = std::this_thread::get_id();
    std::thread::id worker_id, resumed_id;
    auto probe = [&]() -> Task<int> {
        worker_id = co_await pool.RunOnWorker([] { return std::this_thread::get_id(); });
        resumed_id = std::this_thread::get_id();
        co_return 7;
    };
    Task<int> task = probe();
    // The worker may already have finished, but its result waits in the dispatcher, which has not
    // run yet.
    EXPECT_FALSE(task.IsDone()) << "the worker cannot have resumed it without the dispatcher";
    EXPECT_EQ(TaskPump::RunUntilDone(task), 7);
    EXPECT_NE(worker_id, main_id);
    EXPECT_EQ(resumed_id, main_id);
}

TEST_F(TaskTest, AWorkerExceptionIsRethrownAtTheAwait) {
    WorkerPool pool(1);
    auto failing = [&]() -> Task<void> {
        co_await pool.RunOnWorker([]() -> void { throw std::runtime_error("disk gone"); });
    };
    try {
        TaskPump::RunUntilDone(failing());
        FAIL() << "expected the worker's exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "disk gone");
    }
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskThenFailsWithTheFirstInListOrder) {
    Gate first, second, third;
    std::vector<Task<int>> tasks;
    tasks.push_back(Gated(first, 1));
    tasks.push_back(Gated(second, 2));
    tasks.push_back(Gated(third, 3));
    Task<std::vector<int>> all = WhenAll(std::move(tasks));

    // The third task fails before the second, so the order in time and the order in the list
    // disagree, and the error below shows which one counts.
    third.Release("third failed");
    second.Release("second failed");
    Pump();
    EXPECT_FALSE(all.IsDone()) << "the first task is still running";

    first.Release();
    Pump();
    ASSERT_TRUE(all.IsDone());
    try {
        // TakeResult rethrows the stored failure.
        all.TakeResult();
        FAIL() << "expected a failure";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "second failed");
    }
}

TEST_F(TaskTest, WhenAllGivesValuesInListOrder) {
    Gate a, b, c;
    std::vector<Task<int>> tasks;
    tasks.push_back(Gated(a, 1));
    tasks.push_back(Gated(b, 2));
    tasks.push_back(Gated(c, 3));
    Task<std::vector<int>> all = WhenAll(std::move(tasks));
    // Released in the order 3, 1, 2, so values gathered by completion would come out wrong.
    c.Release();
    a.Release();
    b.Release();
    EXPECT_EQ(TaskPump::RunUntilDone(all), (std::vector<int>{1, 2, 3}));

    // An empty list has nothing to wait for and gives an empty result.
    EXPECT_TRUE(TaskPump::RunUntilDone(WhenAll(std::vector<Task<int>>{})).empty());
}

TEST_F(TaskTest, WhenAllOfVoidTasksEndsAfterAll) {
    Gate a, b;
    int ended = 0;
    std::vector<Task<void>> tasks;
    tasks.push_back(GatedVoid(a, ended));
    tasks.push_back(GatedVoid(b, ended));
    Task<void> all = WhenAll(std::move(tasks));
    a.Release("a failed");
    Pump();
    EXPECT_FALSE(all.IsDone());
    b.Release();
    Pump();
    ASSERT_TRUE(all.IsDone());
    // Only the second task counted itself; the first threw at its gate.
    EXPECT_EQ(ended, 1);
    EXPECT_THROW(all.TakeResult(), std::runtime_error);
}

TEST_F(TaskTest, AFinishedTaskIsAwaitedWithoutSuspending) {
    auto ready = []() -> Task<std::string> { co_return "ready"; };
    auto outer = [&]() -> Task<std::string> { co_return co_await ready() + "!"; };
    Task<std::string> task = outer();
    // Done without any pumping, so awaiting a finished task makes no detour through the
    // dispatcher.
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.TakeResult(), "ready!");
}

TEST_F(TaskTest, DetachReportsTheOutcomeOnTheMainThread) {
    Gate ok_gate, bad_gate;
    std::vector<std::string> outcomes;
    auto record = [&](std::exception_ptr error) {
        EXPECT_TRUE(MainThreadDispatcher::Instance().IsMainThread());
        // A null exception pointer reports success.
        if (!error) {
            outcomes.push_back("ok");
            return;
        }
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            outcomes.push_back(e.what());
        }
    };
    // The temporary Task is gone after this statement, while its coroutine stays suspended and
    // reports later.
    Gated(ok_gate, 1).Detach(record);
    Gated(bad_gate, 2).Detach(record);
    bad_gate.Release("broken");
    ok_gate.Release();
    Pump();
    // Outcomes follow the order of release, not the order in which the tasks were detached.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"broken", "ok"}));
}

TEST_F(TaskTest, ADroppedTaskRunsOnAndAnUnobservedFailureIsLogged) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, const std::string &line) {
        if (level == LogLevel::Error)
            errors.push_back(line);
    });
    Gate gate, failing_gate;
    int ended = 0;
    { Task<void> dropped = GatedVoid(gate, ended); }
    { Task<void> dropped = GatedVoid(failing_gate, ended); }
    // Both Task objects are already destroyed here, yet their coroutines still wait at the gates
    // and resume.
    gate.Release();
    failing_gate.Release("nobody listens");
    Pump();
    EXPECT_EQ(ended, 1);
    // Exactly one error line: the dropped task that succeeded logs none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nobody listens"), std::string::npos);
}
