// Ref<T>: a weak handle to a scene object or a component. It reads as empty once its target is
// destroyed (at the end of the frame that destroyed it, or when a scene load removes it), so code
// can look an object up again instead of holding a dangling pointer.
// Thread: main thread only.
#pragma once

#include <functional>
#include <memory>

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T> &target) : target_(target) {}
    template <class U> Ref(const Ref<U> &other) : target_(other.Weak()) {}

    // The target, or nullptr once it is destroyed.
    T *Get() const {
        auto locked = target_.lock();
        if (!locked || locked->IsDestroyed()) {
            return nullptr;
        }
        return locked.get();
    }
    T *operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref &other) const { return Get() == other.Get(); }
    bool operator==(const T *other) const { return Get() == other; }
    const std::weak_ptr<T> &Weak() const { return target_; }
    void Reset() { target_.reset(); }

private:
    std::weak_ptr<T> target_;
};

// A call of `method` on the target of `ref` with `args`, for button actions and event handlers:
// it does nothing once the target is destroyed, so a binding never outlives what it calls.
template <class T, class... Params, class... Args>
std::function<void()> CallOn(Ref<T> ref, void (T::*method)(Params...), Args... args) {
    return [ref, method, args...] {
        if (T *target = ref.Get()) {
            (target->*method)(args...);
        }
    };
}
