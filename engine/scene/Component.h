// Component and Behaviour: what a scene object is made of.
// A Behaviour gets the engine's hooks, in this order over its life:
//   OnCreate (once, when its object is first active in a live scene), OnEnable (each time it
//   becomes enabled and active), OnStart (once, in the first-frame step before its first OnUpdate),
//   OnUpdate (every frame), OnLateUpdate (every frame, after routines and delayed calls),
//   OnDisable, OnDestroy; OnAppPause(bool) when the app goes to or returns from the background.
// An exception escaping a hook is logged with the object's name and the frame goes on.
// Thread: main thread only.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class SceneObject;
class Engine;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    // The object this component belongs to (never null while the component is alive).
    SceneObject *Owner() const { return owner_; }
    bool IsDestroyed() const { return destroyed_; }

    // A weak handle to this component as its concrete type.
    template <class T> Ref<T> RefAs() {
        return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject *owner_ = nullptr;
    bool destroyed_ = false;
};

class Behaviour : public Component {
public:
    // Hooks; the defaults do nothing. The every-frame defaults also note that they ran, so the
    // engine stops calling a behaviour that does not override them (an override must not call
    // them: it would be dropped from its every-frame list).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() { lacks_update_ = true; }
    virtual void OnLateUpdate() { lacks_late_update_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool paused) {}

    // The enabled flag of this behaviour; it runs only while enabled and its object is active.
    bool IsEnabledSelf() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True while the behaviour receives its every-frame hooks.
    bool IsActiveAndEnabled() const { return notified_enabled_; }

    // Starts a routine owned by this behaviour; it runs at once until its first wait.
    // A behaviour that is not active and enabled cannot start routines (logged, returns empty).
    RoutineId StartRoutine(Routine routine);
    // Stops one routine of this behaviour; unknown or finished ids are ignored.
    void StopRoutine(RoutineId id);
    // Stops every routine of this behaviour.
    void StopAllRoutines();

    // Registers a method that Invoke can call by name.
    void RegisterMethod(const std::string &name, std::function<void()> method);
    // Calls the registered method `name` after `delay` scaled seconds. The call still happens while
    // the object is hidden, and never after it is destroyed.
    void Invoke(const std::string &name, double delay);
    // Cancels every pending call of `name`, or of all names when `name` is empty.
    void CancelInvoke(const std::string &name = "");
    // True while a call of `name` is pending.
    bool IsInvoking(const std::string &name) const;

    // Claims `slot`, the one live instance of a kind that survives scene loads, for this
    // behaviour: the first to call (slot empty) takes it and its object is kept across scene
    // loads; a later one destroys its own object at the end of the frame. Call from OnCreate.
    // True when this behaviour is the instance.
    template <class T> bool ClaimSingleInstance(Ref<T> &slot) {
        if (!slot) {
            slot = RefAs<T>();
        }
        bool claimed = slot.Get() == this;
        KeepOwnerOrDestroy(claimed);
        return claimed;
    }

private:
    friend class SceneObject;
    friend class Engine;
    // Runs a registered method; an unknown name is logged.
    void CallMethod(const std::string &name);
    // Marks the owner to survive scene loads (keep), or destroys it at the end of the frame.
    void KeepOwnerOrDestroy(bool keep);

    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool notified_enabled_ = false;
    bool start_parked_ = false; // disabled before its start: out of the start list until enabled
    bool lacks_update_ = false;
    bool lacks_late_update_ = false;
    // Set once it starts a routine or schedules a call: stopping and cancelling on disable and
    // destruction skip their walk over every routine and call for the many that never did.
    bool ever_ran_routine_ = false;
    bool ever_invoked_ = false;
    long long creation_order_ = 0;
    std::map<std::string, std::function<void()>> methods_;
};
