// AnalyticsService: the stand-in for the analytics and remote-configuration SDK: the dependency
// check, the default app, the analytics collection switch and the remote configuration. Analytics
// records nothing and sends nothing; remote configuration is real (RemoteConfig).
// Each engine has one (AnalyticsService::Of); Install sets it up with other settings (tests,
// automation: another server, a failing dependency check).
// Thread: any; completions run on a worker thread, never on the main thread.
#pragma once

#include "engine/sdk/RemoteConfig.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class Engine;

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

// The name of a status as the SDK writes it ("Available", "UnavailableOther", ...).
const char *DependencyStatusName(DependencyStatus status);

struct AnalyticsApp {
    std::string name = "[DEFAULT]";
};

struct AnalyticsSettings {
    // What the dependency check reports.
    DependencyStatus dependency_status = DependencyStatus::Available;
    RemoteConfigSettings remote_config;
};

class AnalyticsService {
public:
    explicit AnalyticsService(AnalyticsSettings settings);

    // The engine's service; made on first use with the default settings: the document at
    // GLIMMERFOLD_CONTENT_URL + RemoteConfig::DOCUMENT_PATH, the cache file
    // "remote_config.json" in the data directory.
    static AnalyticsService &Of(Engine &engine);
    // Replaces the engine's service.
    static AnalyticsService &Install(Engine &engine, AnalyticsSettings settings);
    static AnalyticsSettings DefaultSettings();

    // Checks (and would repair) the SDK's dependencies; `done` gets the status on a worker thread.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    const AnalyticsApp &DefaultInstance() const { return app_; }
    void SetAnalyticsCollectionEnabled(bool enabled) { collection_enabled_ = enabled; }
    bool IsAnalyticsCollectionEnabled() const { return collection_enabled_; }
    RemoteConfig &Config() { return *config_; }

private:
    DependencyStatus dependency_status_;
    AnalyticsApp app_;
    std::atomic<bool> collection_enabled_{false};
    std::shared_ptr<RemoteConfig> config_;
};
