/*
 * Hands out one analytics service per engine and answers its dependency check from a preset
 * status. Of looks the service up on the engine and, when there is none, goes through Install with
 * the default settings. Constructing the service also constructs its RemoteConfig, which reads its
 * cache file at that moment.
 */
#include "engine/sdk/AnalyticsService.h"

#include "engine/io/DataDirectories.h"
#include "engine/net/WorkerPool.h"
#include "engine/scene/Engine.h"

const char *DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "UnavailableOther";
}

AnalyticsService::AnalyticsService(AnalyticsSettings settings)
    : dependency_status_(settings.dependency_status),
      config_(std::make_shared<RemoteConfig>(std::move(settings.remote_config))) {}

AnalyticsSettings AnalyticsService::DefaultSettings() {
    AnalyticsSettings settings;
    settings.remote_config.url = std::string(GLIMMERFOLD_CONTENT_URL) + RemoteConfig::DOCUMENT_PATH;
    settings.remote_config.cache_file = DataDirectories::InData("remote_config.json");
    return settings;
}

AnalyticsService &AnalyticsService::Of(Engine &engine) {
    if (auto *service = engine.FindService<AnalyticsService>()) {
        return *service;
    }
    return Install(engine, DefaultSettings());
}

AnalyticsService &AnalyticsService::Install(Engine &engine, AnalyticsSettings settings) {
    auto service = std::make_shared<AnalyticsService>(std::move(settings));
    // Taken before the move below, which leaves `service` empty; the object itself keeps its
    // address, so the reference holds for as long as something owns the service.
    AnalyticsService &ref = *service;
    engine.SetService<AnalyticsService>(std::move(service));
    return ref;
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Copied so that the job needs no pointer to the service and can run after the service is
    // gone.
    DependencyStatus status = dependency_status_;
    WorkerPool::Shared().Enqueue([status, done] {
        if (done) {
            done(status);
        }
    });
}
