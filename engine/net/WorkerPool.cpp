#include "engine/net/WorkerPool.h"

#include "engine/log/Log.h"

#include <algorithm>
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

int WorkerPool::SharedWorkers() {
    // Start-up decodes the art of the first screens here side by side; more workers than
    // that would only contend with the main thread.
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 2, 4);
}

WorkerPool &WorkerPool::Shared() {
    std::lock_guard lock(shared_mutex);
    if (!shared_pool)
        shared_pool = new WorkerPool(SharedWorkers());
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
