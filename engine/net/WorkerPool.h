// WorkerPool: a small fixed pool of worker threads for short blocking jobs (file checks,
// decoding). RunOnWorker runs a function on a worker and resumes the awaiting task on the main
// thread with its result or its exception. Jobs run in the order queued, several at a time.
// Thread: RunOnWorker and Enqueue from the main thread (Enqueue from any); the function itself
// runs on a worker and must not touch main-thread state. The destructor finishes queued jobs.
#pragma once

#include "engine/net/MainThreadDispatcher.h"
#include "engine/net/Task.h"

#include <condition_variable>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

class WorkerPool {
public:
    // Starts thread_count workers (at least one).
    explicit WorkerPool(int thread_count = 2);
    // Runs the jobs still queued, then stops and joins the workers.
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    // Workers of the process-wide pool: one fewer than the cores, two to four.
    static int SharedWorkers();
    // The process-wide pool (SharedWorkers() workers), created on first use.
    static WorkerPool &Shared();
    // Finishes the process-wide pool's jobs and joins its workers (the app does this last, once
    // nothing queues jobs any more). A later Shared() starts a new pool.
    static void ShutdownShared();
    // True when the process-wide pool (if any) has no job queued or running.
    static bool SharedIsIdle();

    // Queues job to run on a worker; exceptions it throws are logged and dropped.
    void Enqueue(std::function<void()> job);

    // Runs fn() on a worker; the task completes on the main thread with fn's value or exception.
    template <class F> auto RunOnWorker(F fn) -> Task<std::invoke_result_t<F &>> {
        WorkAwaiter<F> awaiter{*this, fn};
        co_return co_await awaiter;
    }

private:
    template <class F> struct WorkAwaiter {
        using Result = std::invoke_result_t<F &>;
        using Stored = std::conditional_t<std::is_void_v<Result>, bool, Result>;

        WorkAwaiter(WorkerPool &owner, F &work) : pool(owner), fn(work) {}

        WorkerPool &pool;
        F &fn;
        std::optional<Stored> value;
        std::exception_ptr error;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> awaiting) {
            pool.Enqueue([this, awaiting] {
                try {
                    if constexpr (std::is_void_v<Result>) {
                        fn();
                        value.emplace(true);
                    } else {
                        value.emplace(fn());
                    }
                } catch (...) {
                    error = std::current_exception();
                }
                MainThreadDispatcher::Instance().Post([awaiting] { awaiting.resume(); });
            });
        }
        Result await_resume() {
            if (error)
                std::rethrow_exception(error);
            if constexpr (!std::is_void_v<Result>)
                return std::move(*value);
        }
    };

    void WorkerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    int running_ = 0; // jobs taken by a worker and not yet ended
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
