// Engine: the world of scene objects, the frame loop, time, finds and scenes.
// One frame runs, in this order (tests rely on it):
//   1. main-thread continuations of async work (MainThreadDispatcher)
//   2. scene loads: build a requested scene, activate it when allowed
//   3. input stage hooks (touch input, then the UI event system)
//   4. first-frame hooks (OnStart) of behaviours that have not started
//   5. every-frame hooks (OnUpdate), in creation order (a started behaviour that does not
//      override a hook leaves its list after its first call, so thousands of plain UI elements
//      cost nothing)
//   6. routines that are due
//   7. delayed calls (Invoke) that are due
//   8. end-of-frame hooks (OnLateUpdate), then routines waiting for the end of the frame
//   9. deferred destruction
//  10. render stage hooks
// Handlers may create, destroy, start and stop anything: every list is walked by index over the
// entries present when the step began, so new entries wait for their turn.
// Thread: main thread only. One engine exists at a time (Engine::Current()).
#pragma once

#include "engine/scene/Camera.h"
#include "engine/scene/Clock.h"
#include "engine/scene/SceneObject.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

class SceneManager;

enum class FrameStage { Input, Render };

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    // The live engine; calling it with none alive is a programming error (aborts with a message).
    static Engine &Current();
    static bool HasCurrent();

    // ---- objects -------------------------------------------------------------------------
    // Creates an object under `parent`, or as a root of the scene being built (while a scene
    // loads) or of the active scene.
    SceneObject *CreateObject(const std::string &name, SceneObject *parent = nullptr);
    // Destroys the object and its children at the end of the frame.
    void Destroy(SceneObject *object);
    // Destroys at once, running the disable and destroy hooks now.
    void DestroyImmediate(SceneObject *object);
    // Marks the object's root to survive scene loads.
    void DontDestroyOnLoad(SceneObject *object);
    // Live root objects in creation order (surviving ones included).
    const std::vector<std::shared_ptr<SceneObject>> &Roots() const { return roots_; }
    // Roots of a scene built in the background and not yet activated.
    const std::vector<std::shared_ptr<SceneObject>> &BuildingRoots() const {
        return building_roots_;
    }

    // ---- finds (active objects of live scenes only) --------------------------------------
    SceneObject *FindWithTag(const std::string &tag) const;
    std::vector<SceneObject *> FindAllWithTag(const std::string &tag) const;
    // The first active object (depth first over the roots) that `match` accepts.
    SceneObject *FindFirst(const std::function<bool(const SceneObject &)> &match) const;
    // The first active object named `name` (depth first over the roots).
    SceneObject *Find(const std::string &name) const;
    template <class T> T *FindObjectOfType(bool include_inactive = false) const {
        for (const auto &root : roots_) {
            if (auto *t = root->GetComponentInChildren<T>(include_inactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T *> FindObjectsOfType(bool include_inactive = false) const {
        std::vector<T *> found;
        for (const auto &root : roots_) {
            for (auto *t : root->GetComponentsInChildren<T>(include_inactive)) {
                found.push_back(t);
            }
        }
        return found;
    }

    // ---- time and frames -----------------------------------------------------------------
    Clock &GetClock() { return clock_; }
    const Clock &GetClock() const { return clock_; }
    Camera &MainCamera() { return camera_; }
    SceneManager &Scenes() { return *scenes_; }
    // Runs one frame (see the order above).
    void RunFrame();
    void RunFrames(int count);
    // Runs frames until `seconds` of real time have passed (fixed step: no sleeping).
    void RunSeconds(double seconds);
    // Runs frames until `done` is true or `max_frames` ran; returns `done()`.
    bool RunUntil(const std::function<bool()> &done, int max_frames = 100000);
    // Adds a hook run in the given stage of every frame, after the hooks added before it.
    void AddStageHook(FrameStage stage, std::function<void()> hook);
    // Tells every active behaviour that the app goes to (true) or returns from the background.
    void SetAppPaused(bool paused);
    bool IsAppPaused() const { return app_paused_; }
    void RequestQuit() { quit_requested_ = true; }
    bool QuitRequested() const { return quit_requested_; }

    // ---- services (audio device, vibration, SDK stand-ins ...) --------------------------------
    // One service per type, owned by the engine and released after every object is destroyed.
    // Modules wrap these in their own accessors (e.g. AudioDevice::Of) that install a headless
    // default on first use; a backend replaces it with SetService.
    template <class T> T *FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T *>(it->second.get());
    }
    template <class T> void SetService(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::move(service);
    }

private:
    // The scene layer's own machinery, not the game's: SceneObject, Behaviour and SceneManager
    // reach the engine through these.
    friend class SceneObject;
    friend class Behaviour;
    friend class SceneManager;
    void RefreshTree(SceneObject *object);
    void OnComponentAttached(SceneObject *object, Component *component);
    RoutineId StartRoutine(Behaviour *owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(Behaviour *owner);
    void ScheduleInvoke(Behaviour *owner, const std::string &name, double delay);
    void CancelInvoke(Behaviour *owner, const std::string &name);
    bool IsInvoking(const Behaviour *owner, const std::string &name) const;
    // Re-homing of objects by SceneObject::SetParent.
    void AdoptRoot(const std::shared_ptr<SceneObject> &object);
    bool IsBuildingScene() const { return building_scene_index_ >= 0; }
    int ActiveSceneIndex() const { return active_scene_index_; }
    // Scene loading (SceneManager): objects created between Begin and End are held back until
    // ActivateBuiltScene destroys the old scene's objects and puts them live.
    void BeginSceneBuild(int build_index);
    void EndSceneBuild();
    void ActivateBuiltScene(int build_index);
    // Logs an exception that escaped a hook or routine of `object`.
    static void ReportHookError(const SceneObject *object, const char *where,
                                const std::exception &e);
    // Runs one hook of a behaviour; an exception is logged with the object's name.
    static void CallHook(Behaviour *b, void (Behaviour::*hook)(), const char *name);

    struct RoutineEntry;
    struct InvokeEntry;

    void RunStartHooks();
    // Puts a behaviour that was disabled before its start back in the start list, at its place
    // in creation order (in the walk under way when it comes after the one starting now).
    void UnparkStart(Behaviour *b);
    // Inserts `b` into `list` (sorted by creation order) at its place, not before index `from`.
    static void InsertInCreationOrder(std::vector<std::weak_ptr<Component>> &list, size_t from,
                                      Behaviour *b);
    void RunUpdateHooks();
    void RunLateUpdateHooks();
    void RunRoutines(bool end_of_frame);
    void ResumeRoutine(RoutineEntry &entry);
    void RunDueInvokes();
    void RunStageHooks(FrameStage stage);
    void RunDeferredDestruction();
    void DestroyTree(SceneObject *object);
    void NotifyDestroyed(SceneObject *object);
    void DetachFromParentOrRoots(SceneObject *object);
    void CompactLists();
    template <class F> void ForEachBehaviour(F &&f);
    // Runs one every-frame hook over `list`; drops the behaviours whose hook is the default.
    void RunEveryFrameHook(std::vector<std::weak_ptr<Component>> &list, void (Behaviour::*hook)(),
                           bool Behaviour::*lacks, const char *name);

    static Engine *current_;
    // Declared first so that services outlive everything else the engine tears down.
    std::map<std::type_index, std::shared_ptr<void>> services_;
    Clock clock_;
    Camera camera_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::vector<std::shared_ptr<SceneObject>> building_roots_;
    std::vector<std::weak_ptr<Component>> behaviours_;
    std::vector<std::weak_ptr<Component>> awaiting_start_; // created, not started yet
    std::vector<std::weak_ptr<Component>> start_walk_;     // the start step's list while it runs
    size_t start_cursor_ = 0;                              // the entry of start_walk_ starting
    long long starting_order_ = -1;                        // its creation order; -1: no walk
    std::vector<std::weak_ptr<Component>> updaters_;       // started, may override OnUpdate
    std::vector<std::weak_ptr<Component>> late_updaters_;  // started, may override OnLateUpdate
    bool behaviours_changed_ = false;                      // one went: compact behaviours_
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    std::vector<std::weak_ptr<SceneObject>> destroy_queue_;
    std::vector<std::function<void()>> input_hooks_;
    std::vector<std::function<void()>> render_hooks_;
    std::chrono::steady_clock::time_point last_frame_;
    bool first_frame_ = true;
    long long next_creation_order_ = 0;
    unsigned long long next_routine_id_ = 0;
    unsigned long long running_routine_ = 0;
    int building_scene_index_ = -1;
    int active_scene_index_ = -1;
    bool app_paused_ = false;
    bool quit_requested_ = false;
};

// Shorthands for the live engine's clock.
namespace Time {
// Scaled seconds since start.
inline double Now() {
    return Engine::Current().GetClock().Time();
}
// Scaled seconds of this frame.
inline double Delta() {
    return Engine::Current().GetClock().DeltaTime();
}
// Real seconds since start.
inline double RealNow() {
    return Engine::Current().GetClock().RealTime();
}
} // namespace Time
