/*
 * Runs the object tree and the frame loop that drives its behaviours. Objects enter through
 * CreateObject, either live at once or held back until ActivateBuiltScene, and RefreshTree turns
 * each change of activity into creation, enable and disable hooks. RunFrame then walks fixed
 * stages over shared lists of behaviours, routines and delayed calls. Hooks may change those lists
 * while they are walked, so the walks go by index, entries are flagged rather than erased, and the
 * erasing comes after a walk or in CompactLists. Destroy only queues an object; DestroyTree does
 * the work near the end of the frame.
 */
#include "engine/scene/Engine.h"

#include "engine/log/Log.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <thread>

Engine *Engine::current_ = nullptr;

// One running routine. The list holds entries by unique_ptr, so a reference to one stays valid
// when a resumed routine starts others and the list grows. An entry that is finished but still has
// a handle is a routine that stopped itself and has not suspended yet.
struct Engine::RoutineEntry {
    RoutineId id;
    Routine::Handle handle;
    Behaviour *owner = nullptr;
    std::weak_ptr<Component> owner_alive;
    bool finished = false;
};

// One pending call. The raw owner pointer serves for comparison; it is followed only after
// owner_alive has been locked.
struct Engine::InvokeEntry {
    Behaviour *owner = nullptr;
    std::weak_ptr<Component> owner_alive;
    std::string name;
    double due = 0;
    bool done = false;
};

Engine::Engine() : scenes_(std::make_unique<SceneManager>(*this)) {
    if (current_) {
        std::fprintf(stderr, "Engine: a second engine was created while one is alive\n");
        std::abort();
    }
    current_ = this;
    MainThreadDispatcher::Instance().BindToCurrentThread();
    MainThreadDispatcher::Instance().Clear();
}

Engine::~Engine() {
    // Tear down newest first so that the long-lived objects made first (the event hub) outlive
    // the subscribers that unsubscribe from them.
    while (!roots_.empty()) {
        // DestroyTree takes the root out of roots_, which is what ends this loop; a root created
        // by a destroy hook is torn down as well.
        DestroyTree(roots_.back().get());
    }
    building_roots_.clear();
    for (auto &entry : routines_) {
        // Release took the coroutine frames away from their Routine objects, so what is still
        // suspended must be destroyed by hand.
        if (entry->handle) {
            entry->handle.destroy();
        }
    }
    routines_.clear();
    MainThreadDispatcher::Instance().Clear();
    // Cleared last, so that hooks and routine locals destroyed above can still reach
    // Engine::Current().
    current_ = nullptr;
}

Engine &Engine::Current() {
    if (!current_) {
        std::fprintf(stderr, "Engine::Current() called with no engine alive\n");
        std::abort();
    }
    return *current_;
}

bool Engine::HasCurrent() {
    return current_ != nullptr;
}

void Engine::ReportHookError(const SceneObject *object, const char *where,
                             const std::exception &e) {
    Log::Error(std::string(where) + " of '" + (object ? object->name : std::string("?")) +
               "' threw: " + e.what());
}

// ---- objects ------------------------------------------------------------------------------

SceneObject *Engine::CreateObject(const std::string &name, SceneObject *parent) {
    auto object = std::make_shared<SceneObject>(*this, name);
    // A parent decides first: the child takes over its liveness and scene index, so a child of a
    // kept object is kept too, even during a scene build. A root made during a build is held back,
    // any other root is live at once. The list it joins owns the object; the returned pointer does
    // not.
    if (parent) {
        object->parent_ = parent;
        object->live_ = parent->live_;
        object->scene_index_ = parent->scene_index_;
        parent->children_.push_back(object);
        parent->MarkChildrenChanged();
    } else if (IsBuildingScene()) {
        object->scene_index_ = building_scene_index_;
        building_roots_.push_back(object);
    } else {
        object->live_ = true;
        object->scene_index_ = active_scene_index_;
        roots_.push_back(object);
    }
    return object.get();
}

void Engine::Destroy(SceneObject *object) {
    if (!object || object->destroyed_ || object->destroy_pending_) {
        return;
    }
    // The flag makes a second call in the same frame do nothing. The queue holds weak pointers,
    // since the object may be gone by another way before its turn.
    object->destroy_pending_ = true;
    destroy_queue_.push_back(object->weak_from_this());
}

void Engine::DestroyImmediate(SceneObject *object) {
    if (object && !object->destroyed_) {
        DestroyTree(object);
    }
}

void Engine::DontDestroyOnLoad(SceneObject *object) {
    if (!object) {
        return;
    }
    // The whole tree is marked from its root, whichever object was passed, because
    // ActivateBuiltScene looks only at roots. Index -1 is the mark it skips.
    SceneObject *root = object->Root();
    std::vector<SceneObject *> stack{root};
    while (!stack.empty()) {
        SceneObject *o = stack.back();
        stack.pop_back();
        o->scene_index_ = -1;
        for (auto &child : o->children_) {
            stack.push_back(child.get());
        }
    }
}

void Engine::AdoptRoot(const std::shared_ptr<SceneObject> &object) {
    object->parent_ = nullptr;
    // A tree that is not live yet stays with the scene being built and is activated with it; a
    // live one keeps running among the live roots.
    if (IsBuildingScene() && !object->live_) {
        building_roots_.push_back(object);
    } else {
        roots_.push_back(object);
    }
}

void Engine::DetachFromParentOrRoots(SceneObject *object) {
    // Erasing may drop the last owning pointer, so the caller must hold its own if it goes on
    // using the object. A root not found among the live ones is looked for in the scene being
    // built.
    auto &siblings = object->parent_ ? object->parent_->children_ : roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [object](const auto &s) { return s.get() == object; });
    if (it != siblings.end()) {
        siblings.erase(it);
        if (object->parent_) {
            object->parent_->MarkChildrenChanged();
        }
        return;
    }
    auto held = std::find_if(building_roots_.begin(), building_roots_.end(),
                             [object](const auto &s) { return s.get() == object; });
    if (held != building_roots_.end()) {
        building_roots_.erase(held);
    }
}

void Engine::DestroyTree(SceneObject *object) {
    // The order gives OnDisable to the whole tree before the first OnDestroy. The objects keep
    // their place in the hierarchy until those hooks are through, and keep_alive holds the root
    // after it is detached.
    auto keep_alive = object->shared_from_this();
    object->destroy_pending_ = true;
    object->active_self_ = false;
    RefreshTree(object); // disable hooks, children included
    NotifyDestroyed(object);
    DetachFromParentOrRoots(object);
    object->parent_ = nullptr;
}

void Engine::NotifyDestroyed(SceneObject *object) {
    // Children go before their parent's components. Both loops walk copies, as a hook may add or
    // remove entries.
    for (auto child : std::vector<std::shared_ptr<SceneObject>>(object->children_)) {
        NotifyDestroyed(child.get());
    }
    for (auto component : std::vector<std::shared_ptr<Component>>(object->components_)) {
        auto *behaviour = dynamic_cast<Behaviour *>(component.get());
        if (behaviour) {
            StopRoutines(behaviour);
            // Disabling stops routines but leaves delayed calls pending, so they are cancelled
            // here.
            CancelInvoke(behaviour, "");
            // OnDestroy pairs with OnCreate: a behaviour whose object was never active gets
            // neither.
            if (behaviour->created_) {
                try {
                    behaviour->OnDestroy();
                } catch (const std::exception &e) {
                    ReportHookError(object, "OnDestroy", e);
                }
            }
        }
        component->destroyed_ = true;
        behaviours_changed_ = true;
    }
    object->destroyed_ = true;
}

void Engine::OnComponentAttached(SceneObject *object, Component *component) {
    if (dynamic_cast<Behaviour *>(component)) {
        RefreshTree(object);
    }
}

// Brings every behaviour of the tree in line with its object's activity: the creation hook the
// first time its object is active in a live scene, then enable or disable hooks on each change.
void Engine::RefreshTree(SceneObject *object) {
    auto keep_alive = object->shared_from_this();
    for (auto component : std::vector<std::shared_ptr<Component>>(object->components_)) {
        auto *b = dynamic_cast<Behaviour *>(component.get());
        if (!b || component->destroyed_) {
            continue;
        }
        if (!b->created_ && object->IsActiveInHierarchy()) {
            // Set before the hook, so that a refresh started from within OnCreate does not create
            // the behaviour again. The enabled flag plays no part here: a disabled behaviour on an
            // active object still gets OnCreate.
            b->created_ = true;
            // Numbers only grow and behaviours_ is appended to in step, so the list stays in
            // creation order.
            b->creation_order_ = next_creation_order_++;
            behaviours_.push_back(component);
            awaiting_start_.push_back(component);
            try {
                b->OnCreate();
            } catch (const std::exception &e) {
                ReportHookError(object, "OnCreate", e);
            }
        }
        // Worked out after OnCreate, which may have changed the answer. A second instance that
        // fails ClaimSingleInstance has just queued its own object for destruction, so should_run
        // is false and it gets no OnEnable.
        bool should_run = b->created_ && b->enabled_ && object->IsActiveInHierarchy() &&
                          !object->destroy_pending_;
        if (should_run == b->notified_enabled_) {
            continue;
        }
        // Recorded before the hook runs, so a nested refresh finds the state in line and does not
        // repeat the call. A hook that throws is not called again for the same change.
        b->notified_enabled_ = should_run;
        if (should_run && b->start_parked_) {
            UnparkStart(b);
        }
        try {
            if (should_run) {
                b->OnEnable();
            } else {
                // Routines stop before OnDisable runs, and that hook cannot start new ones,
                // because StartRoutine refuses a behaviour already noted as disabled.
                StopRoutines(b);
                b->OnDisable();
            }
        } catch (const std::exception &e) {
            ReportHookError(object, should_run ? "OnEnable" : "OnDisable", e);
        }
    }
    for (auto child : std::vector<std::shared_ptr<SceneObject>>(object->children_)) {
        RefreshTree(child.get());
    }
}

// ---- finds --------------------------------------------------------------------------------

namespace {
// Visits a tree depth first, parent before children. An inactive object hides its whole subtree,
// and a visitor returning true ends the walk. Children are not copied, so the visitor must not
// change the tree.
template <class F> bool VisitActive(SceneObject *object, F &visit) {
    if (!object->IsActiveInHierarchy()) {
        return false;
    }
    if (visit(object)) {
        return true;
    }
    for (const auto &child : object->Children()) {
        if (VisitActive(child.get(), visit)) {
            return true;
        }
    }
    return false;
}
} // namespace

// Takes roots in list order and returns null when nothing matches. Only roots_ is searched, so
// objects of a scene still being built are not found.
SceneObject *Engine::FindFirst(const std::function<bool(const SceneObject &)> &match) const {
    SceneObject *found = nullptr;
    auto visit = [&](SceneObject *o) {
        if (match(*o)) {
            found = o;
        }
        return found != nullptr;
    };
    for (const auto &root : roots_) {
        if (VisitActive(root.get(), visit)) {
            break;
        }
    }
    return found;
}

SceneObject *Engine::FindWithTag(const std::string &tag) const {
    return FindFirst([&](const SceneObject &o) { return o.tag == tag; });
}

std::vector<SceneObject *> Engine::FindAllWithTag(const std::string &tag) const {
    std::vector<SceneObject *> found;
    auto match = [&](SceneObject *o) {
        if (o->tag == tag) {
            found.push_back(o);
        }
        // False keeps the walk going after a match, so all of them are collected.
        return false;
    };
    for (const auto &root : roots_) {
        VisitActive(root.get(), match);
    }
    return found;
}

SceneObject *Engine::Find(const std::string &name) const {
    return FindFirst([&](const SceneObject &o) { return o.name == name; });
}

// ---- scenes -------------------------------------------------------------------------------

void Engine::BeginSceneBuild(int build_index) {
    building_scene_index_ = build_index;
    building_roots_.clear();
}

void Engine::EndSceneBuild() {
    // The finished roots stay held back until ActivateBuiltScene takes them over.
    building_scene_index_ = -1;
}

void Engine::ActivateBuiltScene(int build_index) {
    for (auto old : std::vector<std::shared_ptr<SceneObject>>(roots_)) {
        // Roots marked -1 by DontDestroyOnLoad stay. The others are destroyed, with their hooks,
        // before anything of the new scene goes live.
        if (old->scene_index_ != -1 && !old->destroyed_) {
            DestroyTree(old.get());
        }
    }
    active_scene_index_ = build_index;
    std::vector<std::shared_ptr<SceneObject>> arriving;
    arriving.swap(building_roots_);
    // Two passes: all arriving trees go live and join roots_ before the first hook runs, so an
    // OnCreate in the first root can already find an active object in the last one.
    for (auto &root : arriving) {
        std::vector<SceneObject *> stack{root.get()};
        while (!stack.empty()) {
            SceneObject *o = stack.back();
            stack.pop_back();
            o->live_ = true;
            for (auto &child : o->children_) {
                stack.push_back(child.get());
            }
        }
        roots_.push_back(root);
    }
    for (auto &root : arriving) {
        // A hook of an earlier root may have destroyed this one.
        if (!root->destroyed_) {
            RefreshTree(root.get());
        }
    }
}

// ---- frame loop ---------------------------------------------------------------------------

void Engine::AddStageHook(FrameStage stage, std::function<void()> hook) {
    (stage == FrameStage::Input ? input_hooks_ : render_hooks_).push_back(std::move(hook));
}

// The clock moves first, so all stages of a frame see the same time. Routines waiting for a frame
// or a time resume after all OnUpdate calls and before OnLateUpdate. Destruction comes before
// CompactLists, since it flags the entries that are erased there, and the render hooks run once
// the destroyed objects are gone. The first frame measures 0 seconds, having no earlier one to
// measure from.
void Engine::RunFrame() {
    auto now = std::chrono::steady_clock::now();
    double measured = first_frame_ ? 0.0 : std::chrono::duration<double>(now - last_frame_).count();
    first_frame_ = false;
    last_frame_ = now;
    clock_.Advance(measured);

    MainThreadDispatcher::Instance().RunPending();
    scenes_->Advance();
    RunStageHooks(FrameStage::Input);
    RunStartHooks();
    RunUpdateHooks();
    RunRoutines(false);
    RunDueInvokes();
    RunLateUpdateHooks();
    RunRoutines(true);
    RunDeferredDestruction();
    CompactLists();
    RunStageHooks(FrameStage::Render);
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame();
    }
}

void Engine::RunSeconds(double seconds) {
    // Counts real time, so it also ends at time scale 0. The small slack absorbs rounding: from 0,
    // ten fixed steps of 0.1 add up to just under 1.0, and without it RunSeconds(1) would run an
    // eleventh frame.
    double end = clock_.RealTime() + seconds - 1e-9;
    while (clock_.RealTime() < end) {
        if (!clock_.IsFixedStep()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        RunFrame();
    }
}

bool Engine::RunUntil(const std::function<bool()> &done, int max_frames) {
    for (int i = 0; i < max_frames && !done(); ++i) {
        if (!clock_.IsFixedStep()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        RunFrame();
    }
    // Asks once more, because the last allowed frame may have met the condition. A condition that
    // ended the loop is therefore called twice and should give the same answer both times.
    return done();
}

void Engine::RunStageHooks(FrameStage stage) {
    auto &hooks = stage == FrameStage::Input ? input_hooks_ : render_hooks_;
    for (size_t i = 0; i < hooks.size(); ++i) {
        try {
            hooks[i]();
        } catch (const std::exception &e) {
            Log::Error(std::string("frame stage hook threw: ") + e.what());
        }
    }
}

template <class F> void Engine::ForEachBehaviour(F &&f) {
    // The count is taken once, so behaviours created by a call wait for the next pass. Dead
    // entries are only reported here and erased in CompactLists, which keeps the indices valid.
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        auto component = behaviours_[i].lock();
        if (!component || component->destroyed_) {
            behaviours_changed_ = true;
            continue;
        }
        auto *b = static_cast<Behaviour *>(component.get());
        if (!b->notified_enabled_) {
            continue;
        }
        f(b);
    }
}

void Engine::CallHook(Behaviour *b, void (Behaviour::*hook)(), const char *name) {
    try {
        (b->*hook)();
    } catch (const std::exception &e) {
        ReportHookError(b->Owner(), name, e);
    }
}

void Engine::RunStartHooks() {
    // Only behaviours that have not started are walked (in creation order, as the full list
    // would be): a menu of thousands of cells pays nothing here once they have started. One
    // found disabled is parked until it is enabled (a hidden medal or star strip of every cell
    // would otherwise be walked every frame). Behaviours the hooks create wait for the next frame.
    start_walk_.swap(awaiting_start_);
    // The cursor is a member so that UnparkStart can insert behind it, and the size is read again
    // each round to reach what was inserted.
    for (start_cursor_ = 0; start_cursor_ < start_walk_.size(); ++start_cursor_) {
        auto component = start_walk_[start_cursor_].lock();
        if (!component || component->destroyed_) {
            continue;
        }
        auto *b = static_cast<Behaviour *>(component.get());
        if (b->started_) {
            continue;
        }
        if (!b->notified_enabled_) {
            b->start_parked_ = true;
            continue;
        }
        // Set before the hook, so OnStart is not repeated even if it throws.
        b->started_ = true;
        starting_order_ = b->creation_order_;
        // Joins the every-frame lists now: one never started (hidden) is never walked there.
        InsertInCreationOrder(updaters_, 0, b);
        InsertInCreationOrder(late_updaters_, 0, b);
        CallHook(b, &Behaviour::OnStart, "OnStart");
    }
    start_walk_.clear();
    start_cursor_ = 0;
    // Tells UnparkStart that no start pass is running.
    starting_order_ = -1;
}

void Engine::InsertInCreationOrder(std::vector<std::weak_ptr<Component>> &list, size_t from,
                                   Behaviour *b) {
    // Searches from the back, where a newly created behaviour usually belongs. With orders 2, 5, 9
    // and a new 7, it passes 9, stops at 5 and inserts between them. Expired entries are passed
    // over, and nothing is inserted before `from`.
    size_t at = list.size();
    while (at > from) {
        auto before = list[at - 1].lock();
        if (before &&
            static_cast<Behaviour *>(before.get())->creation_order_ < b->creation_order_) {
            break;
        }
        --at;
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), b->shared_from_this());
}

void Engine::UnparkStart(Behaviour *b) {
    b->start_parked_ = false;
    // While order 4 is starting, enabling a parked 7 puts it ahead of the cursor and it starts in
    // this pass. A parked 3 has been passed already, so it goes to the list for the next pass, as
    // does one enabled outside a start pass.
    if (starting_order_ >= 0 && b->creation_order_ > starting_order_) {
        InsertInCreationOrder(start_walk_, start_cursor_ + 1, b);
    } else {
        InsertInCreationOrder(awaiting_start_, 0, b);
    }
}

void Engine::RunEveryFrameHook(std::vector<std::weak_ptr<Component>> &list,
                               void (Behaviour::*hook)(), bool Behaviour::*lacks,
                               const char *name) {
    size_t count = list.size();
    bool drop = false;
    for (size_t i = 0; i < count; ++i) {
        auto component = list[i].lock();
        if (!component || component->destroyed_) {
            drop = true;
            continue;
        }
        auto *b = static_cast<Behaviour *>(component.get());
        // Disabled behaviours are skipped but stay listed, so they need no insertion when enabled
        // again.
        if (!b->notified_enabled_ || !b->started_) {
            continue;
        }
        CallHook(b, hook, name);
        // The default hook sets this flag when it runs, so a behaviour without its own override
        // costs one call and is then dropped for good. Erasing waits until the walk is over.
        drop = drop || b->*lacks;
    }
    if (drop) {
        std::erase_if(list, [lacks](const auto &w) {
            auto c = w.lock();
            return !c || c->destroyed_ || static_cast<Behaviour *>(c.get())->*lacks;
        });
    }
}

void Engine::RunUpdateHooks() {
    RunEveryFrameHook(updaters_, &Behaviour::OnUpdate, &Behaviour::lacks_update_, "OnUpdate");
}

void Engine::RunLateUpdateHooks() {
    RunEveryFrameHook(late_updaters_, &Behaviour::OnLateUpdate, &Behaviour::lacks_late_update_,
                      "OnLateUpdate");
}

void Engine::SetAppPaused(bool paused) {
    app_paused_ = paused;
    ForEachBehaviour([paused](Behaviour *b) {
        try {
            b->OnAppPause(paused);
        } catch (const std::exception &e) {
            ReportHookError(b->Owner(), "OnAppPause", e);
        }
    });
}

// ---- routines -----------------------------------------------------------------------------

void RoutineAwait::await_suspend(Routine::Handle handle) {
    auto &promise = handle.promise();
    const Clock &clock = Engine::Current().GetClock();
    promise.wait = kind;
    // RunRoutines asks for a later frame than this one, so even a wait of 0 seconds does not
    // resume in the frame it began.
    promise.wait_frame = clock.FrameCount();
    promise.until = until;
    if (kind == RoutineWait::ScaledSeconds) {
        promise.wake_time = clock.Time() + seconds;
    } else if (kind == RoutineWait::RealSeconds) {
        promise.wake_time = clock.RealTime() + seconds;
    }
}

RoutineId Engine::StartRoutine(Behaviour *owner, Routine routine) {
    // The handle is now this function's to destroy, until an entry takes it over.
    auto handle = routine.Release();
    if (!handle) {
        return {};
    }
    if (!owner->IsActiveAndEnabled()) {
        Log::Error("StartRoutine: '" + owner->Owner()->name +
                   "' is inactive or disabled, so the routine was not started");
        handle.destroy();
        return {};
    }
    owner->ever_ran_routine_ = true;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = RoutineId{++next_routine_id_};
    entry->handle = handle;
    entry->owner = owner;
    entry->owner_alive = owner->weak_from_this();
    RoutineEntry *raw = entry.get();
    // Listed before its first run, so the routine can be stopped, by itself or by disabling its
    // owner, from its very first stretch. It may be finished by the time the id is returned.
    routines_.push_back(std::move(entry));
    ResumeRoutine(*raw);
    return raw->id;
}

void Engine::ResumeRoutine(RoutineEntry &entry) {
    // Starting a routine from within another nests this call: when 3 starts 4, the running id
    // becomes 4 and then goes back to 3.
    unsigned long long outer = running_routine_;
    running_routine_ = entry.id.value;
    entry.handle.resume();
    running_routine_ = outer;
    auto &promise = entry.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception &e) {
            ReportHookError(entry.owner_alive.expired() ? nullptr : entry.owner->Owner(), "routine",
                            e);
        }
    }
    // The frame is destroyed only now, after the promise inside it has been read. `finished`
    // without done() means that the routine was stopped while it ran and has now suspended.
    if (entry.handle.done() || entry.finished) {
        entry.handle.destroy();
        entry.handle = {};
        entry.finished = true;
    }
}

void Engine::RunRoutines(bool end_of_frame) {
    // Routines started during this pass have already run to their first wait and are not looked at
    // again in it.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry &entry = *routines_[i];
        if (entry.finished || !entry.handle) {
            continue;
        }
        auto &p = entry.handle.promise();
        bool later_frame = clock_.FrameCount() > p.wait_frame;
        bool due = false;
        switch (p.wait) {
        case RoutineWait::EndOfFrame:
            // Needs no later frame: a routine that starts this wait in OnUpdate resumes at the end
            // of the same frame. One that waits again during the end pass has had its turn and
            // resumes a frame later.
            due = end_of_frame;
            break;
        case RoutineWait::ScaledSeconds:
            // A wait of 2 seconds begun at time 10 resumes in the first frame whose time is at
            // least 12.
            due = !end_of_frame && later_frame && clock_.Time() >= p.wake_time;
            break;
        case RoutineWait::RealSeconds:
            due = !end_of_frame && later_frame && clock_.RealTime() >= p.wake_time;
            break;
        case RoutineWait::NextFrame:
        case RoutineWait::None:
            due = !end_of_frame && later_frame;
            break;
        case RoutineWait::Until:
            // The condition is asked once per frame, and an empty one counts as met.
            due = !end_of_frame && later_frame && (!p.until || p.until());
            break;
        }
        if (due) {
            ResumeRoutine(*routines_[i]);
        }
    }
}

void Engine::StopRoutine(RoutineId id) {
    for (auto &entry : routines_) {
        if (entry->id.value != id.value || entry->finished) {
            continue;
        }
        entry->finished = true;
        // A routine that stops itself is still on the stack: its frame goes when it suspends.
        if (running_routine_ != id.value && entry->handle) {
            entry->handle.destroy();
            entry->handle = {};
        }
    }
}

void Engine::StopRoutines(Behaviour *owner) {
    if (!owner->ever_ran_routine_) {
        return;
    }
    for (auto &entry : routines_) {
        // StopRoutine flags entries and does not erase them, so it can be called from within this
        // walk.
        if (entry->owner == owner && !entry->finished) {
            StopRoutine(entry->id);
        }
    }
}

// ---- delayed calls ------------------------------------------------------------------------

void Engine::ScheduleInvoke(Behaviour *owner, const std::string &name, double delay) {
    owner->ever_invoked_ = true;
    auto entry = std::make_unique<InvokeEntry>();
    entry->owner = owner;
    entry->owner_alive = owner->weak_from_this();
    entry->name = name;
    // With a delay of 0, a call scheduled in OnUpdate is due in the same frame. One scheduled by a
    // delayed call waits for the next, because RunDueInvokes fixes its count beforehand.
    entry->due = clock_.Time() + delay;
    invokes_.push_back(std::move(entry));
}

void Engine::CancelInvoke(Behaviour *owner, const std::string &name) {
    if (!owner->ever_invoked_) {
        return;
    }
    for (auto &entry : invokes_) {
        if (entry->owner == owner && (name.empty() || entry->name == name)) {
            entry->done = true;
        }
    }
}

bool Engine::IsInvoking(const Behaviour *owner, const std::string &name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto &e) {
        return !e->done && e->owner == owner && e->name == name;
    });
}

void Engine::RunDueInvokes() {
    size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        InvokeEntry &entry = *invokes_[i];
        if (entry.done || clock_.Time() < entry.due) {
            continue;
        }
        // Marked before the call, so a method that schedules itself again adds a fresh entry and
        // IsInvoking does not count the one being run. Calls due in the same frame run in the
        // order they were scheduled, not by due time: at 1.25, one due at 1.2 goes before one due
        // at 1.1 if it was scheduled first.
        entry.done = true;
        auto alive = entry.owner_alive.lock();
        if (!alive || alive->destroyed_) {
            continue;
        }
        entry.owner->CallMethod(entry.name);
    }
}

// ---- end of frame -------------------------------------------------------------------------

void Engine::RunDeferredDestruction() {
    // Destroy hooks may destroy more objects: run until the queue stays empty.
    while (!destroy_queue_.empty()) {
        std::vector<std::weak_ptr<SceneObject>> batch;
        // Objects queued by the hooks land in the emptied queue and form the next batch.
        batch.swap(destroy_queue_);
        for (auto &weak : batch) {
            // When a parent and its child are both queued and the parent comes first, the child is
            // already destroyed here and is skipped.
            if (auto object = weak.lock(); object && !object->destroyed_) {
                DestroyTree(object.get());
            }
        }
    }
}

void Engine::CompactLists() {
    // A stopped routine that still has its handle has yet to suspend, and ResumeRoutine needs its
    // entry.
    std::erase_if(routines_, [](const auto &e) { return e->finished && !e->handle; });
    std::erase_if(invokes_, [](const auto &e) { return e->done; });
    if (!behaviours_changed_) {
        return; // nothing went: the walk over thousands of behaviours is saved
    }
    behaviours_changed_ = false;
    std::erase_if(behaviours_, [](const auto &w) {
        auto c = w.lock();
        return !c || c->destroyed_;
    });
}
