/*
 * Forwards what a behaviour asks for itself to the engine its owner belongs to, which holds the
 * running routines and pending calls. Only the table of named methods lives in the behaviour.
 * Invoke hands the engine a name, not a function, and CallMethod looks that name up again when the
 * call falls due.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/scene/Engine.h"

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Without an owner only the flag is stored; with one, RefreshTree compares it with the last
    // notified state and calls the hooks.
    if (Owner()) {
        Owner()->GetEngine().RefreshTree(Owner());
    }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    return Owner()->GetEngine().StartRoutine(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
    Owner()->GetEngine().StopRoutine(id);
}

void Behaviour::StopAllRoutines() {
    Owner()->GetEngine().StopRoutines(this);
}

void Behaviour::RegisterMethod(const std::string &name, std::function<void()> method) {
    methods_[name] = std::move(method);
}

void Behaviour::Invoke(const std::string &name, double delay) {
    if (!methods_.count(name)) {
        Log::Error("Invoke: '" + Owner()->name + "' has no method named " + name);
        return;
    }
    Owner()->GetEngine().ScheduleInvoke(this, name, delay);
}

void Behaviour::CancelInvoke(const std::string &name) {
    Owner()->GetEngine().CancelInvoke(this, name);
}

bool Behaviour::IsInvoking(const std::string &name) const {
    return Owner()->GetEngine().IsInvoking(this, name);
}

void Behaviour::KeepOwnerOrDestroy(bool keep) {
    if (keep) {
        Owner()->GetEngine().DontDestroyOnLoad(Owner());
    } else {
        Owner()->GetEngine().Destroy(Owner());
    }
}

void Behaviour::CallMethod(const std::string &name) {
    auto it = methods_.find(name);
    if (it == methods_.end()) {
        return;
    }
    // Caught here, so a throwing method does not keep the other due calls from running.
    try {
        it->second();
    } catch (const std::exception &e) {
        Engine::ReportHookError(Owner(), name.c_str(), e);
    }
}
