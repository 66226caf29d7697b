// FireBaseInit: starts the analytics and remote-configuration service once per app run: the
// dependency check, analytics collection on, the four rate-prompt defaults, a fetch that accepts
// values cached up to 12 hours, activation, and the copy of the four values into GameManagerData.
// The first object becomes the instance and survives scene loads; a later one destroys itself.
// Thread: created and started on the main thread; the service's completions (the dependency
// check, FetchComplete, ShowData) run on a worker thread and touch only the service, the log and
// the four doubles of this object and of GameManagerData.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/sdk/AnalyticsService.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

class FireBaseInit : public Behaviour {
public:
    // How old cached remote values may be before a fetch asks the server again.
    static constexpr std::chrono::hours FETCH_CACHE_EXPIRATION{12};

    std::atomic<double> RateUsFirstTimeShow{0.0};
    std::atomic<double> RateUsShowAfterClose{0.0};
    std::atomic<double> RateUsShowAfterLater{0.0};
    std::atomic<double> RateUsFillStarAtStart{0.0};
    // True until the start-up has begun.
    bool firstTime = true;
    // The one live object.
    static inline Ref<FireBaseInit> fireBaseInit_instance;
    // Set when constructed and never changed; nothing reads it.
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

    FireBaseInit();
    ~FireBaseInit() override;

    void OnCreate() override;
    // The first frame: the dependency check, then (on a worker) the rest of the start-up.
    void OnStart() override;

    // Registers the four defaults without waiting.
    void RemoteConfigInit();
    // Forwards to FetchDataAsync (nothing in the game calls it).
    void FetchFireBase();
    // Starts the fetch; the future is ready once FetchComplete has run.
    std::shared_future<TaskOutcome> FetchDataAsync();
    // Logs how the fetch ended and copies the values in force (ShowData), whatever the outcome.
    void FetchComplete(TaskOutcome task);
    // Copies the four values as doubles into this object and into GameManagerData.
    void ShowData();

    // The engine's analytics service; made for the content server in ProjectConsts when the
    // engine has none yet (tests and automation install their own first).
    static AnalyticsService &Service();

private:
    // What the worker-thread completions reach this object through: emptied under the lock when
    // the object goes, so a late completion (the app closing mid-fetch) touches nothing.
    struct WorkerLink {
        std::mutex mutex;
        FireBaseInit *self = nullptr;
    };
    // Runs `step` on this object unless it is gone (on the completion's worker thread).
    static void WhileAlive(const std::weak_ptr<WorkerLink> &link,
                           const std::function<void(FireBaseInit &)> &step);
    void OnDependenciesChecked(DependencyStatus status);

    std::shared_ptr<WorkerLink> link_;
    AnalyticsService *service_ = nullptr;
};
