#include "engine/net/WorkerPool.h"

#include "engine/log/Log.h"

#include <algorithm>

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

WorkerPool &WorkerPool::Shared() {
    // Never destroyed: jobs may still be posting to the dispatcher while statics unwind.
    static WorkerPool *shared = new WorkerPool(2);
    return *shared;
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
        }
        try {
            job();
        } catch (const std::exception &e) {
            Log::Error(std::string("worker job threw: ") + e.what());
        }
    }
}
