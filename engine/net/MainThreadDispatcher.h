// MainThreadDispatcher: hands work from other threads (HTTP, worker pool, SDK callbacks) to the
// main thread, which runs it at the start of the next frame, in the order it was posted.
// Thread: Post from any thread; RunPending and the main-thread id only on the main thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class MainThreadDispatcher {
public:
    // The process-wide dispatcher.
    static MainThreadDispatcher &Instance();

    // Marks the calling thread as the main thread (the engine does this when it is created).
    void BindToCurrentThread();
    // True on the thread last bound as the main thread.
    bool IsMainThread() const;
    // Queues fn to run on the main thread; safe from any thread.
    void Post(std::function<void()> fn);
    // Runs everything posted so far (work posted while running waits for the next call).
    // Returns the number of items run.
    int RunPending();
    // Blocks the main thread until something is posted or `timeout` passes, so a wait on other
    // threads' work wakes as soon as it is handed over.
    void WaitForPosted(std::chrono::milliseconds timeout);
    // Drops everything queued (used when an engine is torn down).
    void Clear();

private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<std::function<void()>> queue_;
    std::thread::id main_thread_;
};
