// GameEvent: one parameterless event of the hub. A handler is a (subscriber, method) pair:
// adding a pair twice runs it twice; removing takes away its most recent occurrence and does
// nothing if it is not there. A raise runs the handlers present when it began, in the order
// added, so a handler may add or remove handlers safely.
// Thread: main thread only.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

class GameEvent {
public:
    // Adds `method` of `subscriber` as a handler.
    template <class T> void Add(T *subscriber, void (T::*method)()) {
        handlers_.push_back(
            {subscriber, KeyOf(method), [subscriber, method] { (subscriber->*method)(); }});
    }
    // Adds a handler that is not a member method (loggers, tests); `owner` identifies it for
    // RemoveCallbacks.
    void AddCallback(const void *owner, std::function<void()> callback) {
        handlers_.push_back({owner, std::string(), std::move(callback)});
    }
    // Removes every handler added by AddCallback for `owner`.
    void RemoveCallbacks(const void *owner) {
        std::erase_if(handlers_, [owner](const Handler &h) {
            return h.subscriber == owner && h.method_key.empty();
        });
    }
    // Removes the most recent occurrence of the pair, if any.
    template <class T> void Remove(T *subscriber, void (T::*method)()) {
        std::string key = KeyOf(method);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (it->subscriber == subscriber && it->method_key == key) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }
    // Runs every handler once per time it was added, in order; nothing happens without handlers.
    void Raise() {
        if (handlers_.empty()) {
            return;
        }
        auto snapshot = handlers_;
        for (auto &handler : snapshot) {
            handler.call();
        }
    }
    int HandlerCount() const { return static_cast<int>(handlers_.size()); }

private:
    struct Handler {
        const void *subscriber;
        std::string method_key;
        std::function<void()> call;
    };
    // Member pointers of one class compare equal when their bytes do.
    template <class M> static std::string KeyOf(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    std::vector<Handler> handlers_;
};
