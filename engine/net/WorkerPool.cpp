#include "engine/net/WorkerPool.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <atomic>
#include <utility>

WorkerPool::WorkerPool(int thread_count) {
    for (int i = 0; i < std::max(1, thread_count); ++i)
        threads_.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread &thread : threads_)
        thread.join();
}

namespace {
// Not a static object: destroyed by ShutdownShared only, never while statics unwind (jobs may
// still be posting to the dispatcher then).
std::mutex shared_mutex;
WorkerPool *shared_pool = nullptr;
} // namespace

WorkerPool &WorkerPool::Shared() {
    std::lock_guard lock(shared_mutex);
    if (!shared_pool)
        shared_pool = new WorkerPool(2);
    return *shared_pool;
}

void WorkerPool::ShutdownShared() {
    WorkerPool *pool;
    {
        std::lock_guard lock(shared_mutex);
        pool = std::exchange(shared_pool, nullptr);
    }
    delete pool;
}

bool WorkerPool::SharedIsIdle() {
    std::lock_guard lock(shared_mutex);
    if (!shared_pool)
        return true;
    std::lock_guard pool_lock(shared_pool->mutex_);
    return shared_pool->jobs_.empty() && shared_pool->running_ == 0;
}

namespace {
void RunLogged(const std::function<void()> &job) {
    try {
        job();
    } catch (const std::exception &e) {
        Log::Error(std::string("worker job threw: ") + e.what());
    }
}
} // namespace

void WorkerPool::RunAll(const std::vector<std::function<void()>> &jobs) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            RunLogged(jobs[i]);
        }
    };
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    size_t extra = std::min<size_t>({jobs.empty() ? 0 : jobs.size() - 1,
                                     static_cast<size_t>(RUN_ALL_EXTRA_THREADS),
                                     static_cast<size_t>(std::max(cores - 1, 0))});
    std::vector<std::thread> helpers;
    for (size_t i = 0; i < extra; ++i) {
        helpers.emplace_back(work);
    }
    work();
    for (std::thread &helper : helpers) {
        helper.join();
    }
}

void WorkerPool::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
        }
        RunLogged(job);
        std::lock_guard lock(mutex_);
        --running_;
    }
}
