// Task<T>: asynchronous work as an eager C++20 coroutine (calling it runs it up to its first wait).
// `co_await task` gives its value or rethrows its exception; await a task at most once. Work on
// other threads resumes its awaiter on the main thread (MainThreadDispatcher), so task code and
// results need no locks. Dropping an unfinished Task does not cancel it: it runs on and frees
// itself (Detach says so explicitly and can report the outcome).
// Thread: create, await, detach and destroy tasks on the main thread only.
#pragma once

#include <cassert>
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

template <class T> class Task;

namespace task_detail {

// Logs the failure of a task whose outcome nobody observed.
void ReportUnobserved(std::exception_ptr error) noexcept;

// Marks the coroutines that may await a Task: tasks themselves and detached runners. A frame
// that can be destroyed mid-wait (a routine whose owner goes away) must not, or the task would
// later resume a dead frame.
struct AwaitsTasks {};

struct PromiseBase : AwaitsTasks {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false; // the Task object is gone: the frame frees itself when done

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            PromiseBase &promise = self.promise();
            if (promise.continuation)
                return promise.continuation;
            if (promise.detached) {
                if (promise.error)
                    ReportUnobserved(promise.error);
                self.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T> struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U> void return_value(U &&result) { value.emplace(std::forward<U>(result)); }
};

template <> struct Promise<void> : PromiseBase {
    Task<void> get_return_object();
    void return_void() noexcept {}
};

// A coroutine nobody awaits: runs to its end and frees itself.
struct Detached {
    struct promise_type : AwaitsTasks {
        Detached get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { ReportUnobserved(std::current_exception()); }
    };
};

} // namespace task_detail

template <class T> class [[nodiscard]] Task {
public:
    using promise_type = task_detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task &&other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task &operator=(Task &&other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task &) = delete;
    Task &operator=(const Task &) = delete;
    ~Task() { Release(); }

    // True once the task has finished, successfully or not (an empty Task counts as done).
    bool IsDone() const { return !handle_ || handle_.done(); }
    // True for a Task that holds no work (default-made or moved from).
    bool IsEmpty() const { return !handle_; }

    // The value of a finished task, or its exception rethrown. Call once, after IsDone().
    T TakeResult() {
        assert(handle_ && handle_.done() && "TakeResult() called on a task that is not done!");
        promise_type &promise = handle_.promise();
        if (promise.error)
            std::rethrow_exception(promise.error);
        if constexpr (!std::is_void_v<T>)
            return std::move(*promise.value);
    }

    // Awaiting gives the value or rethrows; the awaiter resumes where the task finished (the
    // main thread).
    auto operator co_await() &noexcept { return Awaiter{this}; }
    auto operator co_await() &&noexcept { return Awaiter{this}; }

    // Lets the task run on without an owner; on_done (if given) gets its outcome (null for
    // success) on the main thread. Without on_done a failure is logged as unobserved.
    void Detach(std::function<void(std::exception_ptr)> on_done = {}) {
        if (!handle_)
            return;
        RunDetached(std::move(*this), std::move(on_done));
    }

private:
    struct Awaiter {
        Task *task;
        bool await_ready() const noexcept {
            assert(task->handle_ && "Awaiting an empty Task!");
            return task->handle_.done();
        }
        template <class P> void await_suspend(std::coroutine_handle<P> awaiting) noexcept {
            static_assert(std::is_base_of_v<task_detail::AwaitsTasks, P>,
                          "Only a Task may co_await a Task: a routine can be stopped mid-wait. "
                          "In a routine, wait with WaitUntil([&] { return task.IsDone(); }).");
            task->handle_.promise().continuation = awaiting;
        }
        T await_resume() { return task->TakeResult(); }
    };

    static task_detail::Detached RunDetached(Task task,
                                             std::function<void(std::exception_ptr)> on_done) {
        std::exception_ptr error;
        try {
            co_await task;
        } catch (...) {
            error = std::current_exception();
        }
        if (on_done)
            on_done(error);
        else if (error)
            task_detail::ReportUnobserved(error);
    }

    void Release() {
        if (!handle_)
            return;
        if (handle_.done())
            handle_.destroy();
        else
            handle_.promise().detached = true;
        handle_ = {};
    }

    Handle handle_;
};

namespace task_detail {
template <class T> Task<T> Promise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
} // namespace task_detail
