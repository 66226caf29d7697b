/*
 * One mutex guards both the queue and the bound thread id. Post appends and signals, WaitForPosted
 * sleeps on that signal without taking anything, and RunPending empties the queue and runs the
 * batch on its caller's thread.
 */
#include "engine/net/MainThreadDispatcher.h"

#include "engine/log/Log.h"

#include <exception>

MainThreadDispatcher &MainThreadDispatcher::Instance() {
    static MainThreadDispatcher dispatcher;
    return dispatcher;
}

void MainThreadDispatcher::BindToCurrentThread() {
    std::lock_guard lock(mutex_);
    main_thread_ = std::this_thread::get_id();
}

bool MainThreadDispatcher::IsMainThread() const {
    std::lock_guard lock(mutex_);
    return main_thread_ == std::this_thread::get_id();
}

void MainThreadDispatcher::Post(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(fn));
    }
    posted_.notify_one();
}

void MainThreadDispatcher::WaitForPosted(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The predicate is checked before sleeping, so work posted earlier returns at once.
    posted_.wait_for(lock, timeout, [this] { return !queue_.empty(); });
}

int MainThreadDispatcher::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping under the lock and running outside it lets a continuation call Post without
        // deadlocking on this non-recursive mutex.
        batch.swap(queue_);
    }
    for (auto &fn : batch) {
        try {
            fn();
        } catch (const std::exception &e) {
            Log::Error(std::string("main-thread continuation threw: ") + e.what());
        }
    }
    return static_cast<int>(batch.size());
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}
