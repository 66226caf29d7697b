// TaskPump: drives a task to its end from plain code by running the main-thread dispatcher,
// for tests, tools and headless runs that have no frame loop of their own.
// Thread: the main thread (the one bound in MainThreadDispatcher).
#pragma once

#include "engine/net/MainThreadDispatcher.h"
#include "engine/net/Task.h"
#include "engine/net/WorkerPool.h"

#include <chrono>
#include <stdexcept>
#include <thread>

class TaskPump {
public:
    // Runs posted continuations until task is done or timeout passes; true when done.
    template <class T>
    static bool PumpUntilDone(const Task<T> &task,
                              std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!task.IsDone()) {
            if (MainThreadDispatcher::Instance().RunPending() == 0) {
                if (std::chrono::steady_clock::now() >= deadline)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return true;
    }

    // Runs posted continuations until nothing is posted and the shared worker pool is idle, or
    // timeout passes; true when all ended. The app does this when it quits, after cancelling
    // the transfers, so the tasks still waiting run to their end and free their frames.
    static bool DrainAll(std::chrono::milliseconds timeout) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (MainThreadDispatcher::Instance().RunPending() > 0)
                continue;
            if (WorkerPool::SharedIsIdle() && MainThreadDispatcher::Instance().RunPending() == 0)
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Pumps until task is done and gives its value (or rethrows its failure); throws
    // std::runtime_error when it is still running after timeout.
    template <class T>
    static T RunUntilDone(Task<T> &task,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        if (!PumpUntilDone(task, timeout))
            throw std::runtime_error("TaskPump: task still running after the time-out");
        return task.TakeResult();
    }
    // The same for a task held nowhere else.
    template <class T>
    static T RunUntilDone(Task<T> &&task,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        return RunUntilDone(task, timeout);
    }
};
