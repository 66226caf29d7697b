// WhenAll: waits for every task of a list and then gives all their values in list order, or,
// when any failed, rethrows the failure of the first failed task in list order, but only after
// every task has ended (so no work of the group is still running when the caller goes on).
// Thread: main thread, like Task.
#pragma once

#include "engine/net/Task.h"

#include <exception>
#include <type_traits>
#include <vector>

// Values of every task, in list order.
template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> values;
    std::exception_ptr first_failure;
    for (Task<T> &task : tasks) {
        try {
            values.push_back(co_await task);
        } catch (...) {
            if (!first_failure)
                first_failure = std::current_exception();
        }
    }
    if (first_failure)
        std::rethrow_exception(first_failure);
    co_return values;
}

// Completes when every task has ended; fails with the first failure in list order.
inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first_failure;
    for (Task<void> &task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first_failure)
                first_failure = std::current_exception();
        }
    }
    if (first_failure)
        std::rethrow_exception(first_failure);
}
