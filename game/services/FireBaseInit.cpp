/*
 * Brings remotely configured numbers into the game through a chain of asynchronous steps. OnStart
 * asks for a dependency check, its completion registers defaults and starts a fetch, and
 * FetchComplete ends the chain by having ShowData copy the values out. Each completion reaches the
 * object through WhileAlive, which holds the link's mutex for the whole step, so destruction and a
 * running step exclude each other. service_ must be set before any of these steps runs, since they
 * use it unchecked.
 */
#include "game/services/FireBaseInit.h"

#include "engine/io/DataDirectories.h"
#include "engine/log/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameManagerData.h"
#include "game/core/ProjectConsts.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace {

// A double as its shortest decimal text: 15 shows as 15, 2.5 as 2.5.
std::string ShortestText(double value) {
    // The shortest form of a double needs at most 24 characters, so 32 suffice. to_chars writes no
    // terminating zero, hence the string is built from the range up to end.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// One remote threshold: its key, and where its copies live.
struct Threshold {
    const char *key;
    // A pointer to member, because the table exists before any object does; ShowData binds it to
    // this. The shared copy is static and needs only a plain pointer.
    std::atomic<double> FireBaseInit::*own;
    std::atomic<double> *shared;
};

// In the order ShowData copies them.
const Threshold THRESHOLDS[] = {
    {"RateUsShowAfterClose", &FireBaseInit::RateUsShowAfterClose,
     &GameManagerData::RateUsShowAfterClose},
    {"RateUsFirstTimeShow", &FireBaseInit::RateUsFirstTimeShow,
     &GameManagerData::RateUsFirstTimeShow},
    {"RateUsShowAfterLater", &FireBaseInit::RateUsShowAfterLater,
     &GameManagerData::RateUsShowAfterLater},
    {"RateUsFillStarAtStart", &FireBaseInit::RateUsFillStarAtStart,
     &GameManagerData::RateUsFillStarAtStart},
};

// A wall-clock time as "YYYY-MM-DD HH:MM:SS UTC" (thread-safe, unlike gmtime).
std::string DateTimeText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // floor rounds towards the past, so the time of day is not negative even before 1970: one
    // second before the epoch gives 1969-12-31 and 23:59:59.
    auto day = floor<days>(time);
    year_month_day date{day};
    hh_mm_ss clock{floor<seconds>(time - day)};
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02lld UTC", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), long(clock.hours().count()),
                  long(clock.minutes().count()), static_cast<long long>(clock.seconds().count()));
    return text;
}

} // namespace

FireBaseInit::FireBaseInit() : link_(std::make_shared<WorkerLink>()) {
    link_->self = this;
}

FireBaseInit::~FireBaseInit() {
    // Waits for a step already running on the worker, then clears self so later ones do nothing.
    // The guard unlocks before link_ is released, and a worker inside WhileAlive holds its own
    // share of the mutex.
    std::lock_guard lock(link_->mutex);
    link_->self = nullptr;
}

AnalyticsService &FireBaseInit::Service() {
    Engine &engine = Engine::Current();
    if (auto *service = engine.FindService<AnalyticsService>()) {
        return *service;
    }
    AnalyticsSettings settings = AnalyticsService::DefaultSettings();
    // Only the address differs from the default settings; it has to be in place before Install
    // receives them.
    settings.remote_config.url = ProjectConsts::BackendServerURL + RemoteConfig::DOCUMENT_PATH;
    return AnalyticsService::Install(engine, std::move(settings));
}

void FireBaseInit::OnCreate() {
    ClaimSingleInstance(fireBaseInit_instance);
}

void FireBaseInit::OnStart() {
    // A duplicate goes at the end of its first frame; it must not start a second fetch.
    if (fireBaseInit_instance.Get() != this || !firstTime) {
        return;
    }
    firstTime = false;
    // Set before the check is requested, because its completion uses service_ on another thread.
    service_ = &Service();
    // The callback captures a weak link instead of this, so it neither keeps the link alive nor
    // follows a dangling pointer.
    std::weak_ptr<WorkerLink> link = link_;
    service_->CheckAndFixDependenciesAsync([link](DependencyStatus status) {
        WhileAlive(link, [status](FireBaseInit &self) { self.OnDependenciesChecked(status); });
    });
}

void FireBaseInit::WhileAlive(const std::weak_ptr<WorkerLink> &link,
                              const std::function<void(FireBaseInit &)> &step) {
    if (auto live = link.lock()) {
        // Held while the step runs, so self cannot vanish midway. The mutex is not recursive: a
        // step must not enter WhileAlive for the same object on its own thread.
        std::lock_guard lock(live->mutex);
        if (live->self) {
            step(*live->self);
        }
    }
}

void FireBaseInit::OnDependenciesChecked(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        Log::Error(std::string("Not all dependencies of the analytics service were resolved: ") +
                   DependencyStatusName(status));
        // Start-up ends here: no defaults, no fetch and no ShowData, so this start-up leaves the
        // object's four doubles at 0.0.
        return;
    }
    (void)service_->DefaultInstance();
    service_->SetAnalyticsCollectionEnabled(true);
    // Defaults go in ahead of the fetch because ShowData also runs after a failed one. Their keys
    // must match those in THRESHOLDS.
    RemoteConfigInit();
    FetchDataAsync();
}

void FireBaseInit::RemoteConfigInit() {
    // Registered as integers; the service converts them when they are read as doubles.
    service_->Config().SetDefaultsAsync({{"RateUsShowAfterClose", 15},
                                         {"RateUsFirstTimeShow", 5},
                                         {"RateUsShowAfterLater", 10},
                                         {"RateUsFillStarAtStart", 0}});
    Log::Debug("Remote config ready!");
}

void FireBaseInit::FetchFireBase() {
    // A call before OnStart finds no service yet. This path goes straight to the fetch, without
    // the dependency check or the defaults.
    if (!service_) {
        service_ = &Service();
    }
    FetchDataAsync();
}

std::shared_future<TaskOutcome> FireBaseInit::FetchDataAsync() {
    Log::Debug("Fetching data...");
    // A promise can only be moved; holding it in a shared_ptr keeps the lambda copyable.
    auto done = std::make_shared<std::promise<TaskOutcome>>();
    std::shared_future<TaskOutcome> future = done->get_future().share();
    std::weak_ptr<WorkerLink> link = link_;
    service_->Config().FetchAsync(FETCH_CACHE_EXPIRATION, [link, done](TaskOutcome outcome) {
        WhileAlive(link, [outcome](FireBaseInit &self) { self.FetchComplete(outcome); });
        // Set after the step, so a waiter finds the values already copied, and outside WhileAlive,
        // so the future becomes ready even when the object has gone.
        done->set_value(outcome);
    });
    return future;
}

void FireBaseInit::FetchComplete(TaskOutcome task) {
    switch (task) {
    case TaskOutcome::Canceled:
        Log::Debug("Fetch canceled.");
        break;
    case TaskOutcome::Faulted:
        Log::Debug("Fetch encountered an error.");
        break;
    case TaskOutcome::Completed:
        Log::Debug("Fetch completed successfully!");
        break;
    }
    RemoteConfig &config = service_->Config();
    // The task outcome above is only logged; the service's own record of the last fetch decides
    // whether anything is activated.
    ConfigInfo info = config.Info();
    switch (info.last_fetch_status) {
    case LastFetchStatus::Pending:
        Log::Debug("Latest Fetch call still pending.");
        break;
    case LastFetchStatus::Failure:
        if (info.last_fetch_failure_reason == FetchFailureReason::Throttled) {
            Log::Debug("Fetch throttled until " + DateTimeText(info.throttled_end_time));
        } else if (info.last_fetch_failure_reason == FetchFailureReason::Error) {
            Log::Debug("Fetch failed for unknown reason");
        }
        break;
    case LastFetchStatus::Success:
        config.ActivateAsync();
        Log::Debug("Remote data loaded and ready (last fetch time " +
                   DateTimeText(info.fetch_time) + ").");
        break;
    }
    ShowData();
}

void FireBaseInit::ShowData() {
    RemoteConfig &config = service_->Config();
    for (const Threshold &threshold : THRESHOLDS) {
        double value = config.GetValue(threshold.key).DoubleValue();
        (this->*threshold.own).store(value);
        // Each store is atomic by itself, but the four are not one unit: a reader on another
        // thread may see some new values beside old ones.
        threshold.shared->store(value);
        Log::Debug(std::string(threshold.key) + ": " + ShortestText(value));
    }
}
