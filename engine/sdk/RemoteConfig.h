// RemoteConfig: values the game reads by key, with defaults set by the game, remote values
// fetched from a JSON document on the content server (a flat object of key to scalar), and
// activation that makes fetched values the ones read. Fetched and active values are kept in a
// cache file, so a fetch within its cache expiration costs no request and values activated in an
// earlier run are read until the next activation. A failed fetch (no network, 404, a document
// that is not a JSON object, or one whose value for a key with a numeric default is not a finite
// number) keeps what was there; a damaged cache file counts as no cache.
// Thread: any. The methods lock an internal mutex; completions run on a worker thread (not the
// main thread); the HTTP request itself is started on the main thread (HttpClient's rule).
#pragma once

#include "engine/sdk/ConfigValue.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class HttpClient;

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
// How an asynchronous operation ended, as its completion task reports it.
enum class TaskOutcome { Completed, Faulted, Canceled };

struct ConfigInfo {
    LastFetchStatus last_fetch_status = LastFetchStatus::Pending;
    FetchFailureReason last_fetch_failure_reason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttled_end_time;
    // When the values last fetched successfully came from the server (epoch when never).
    std::chrono::system_clock::time_point fetch_time;
};

struct RemoteConfigSettings {
    // The remote document's URL.
    std::string url;
    // The cache file (in the data directory).
    std::filesystem::path cache_file;
    // Wall clock used for the cache expiration (tests move it).
    std::function<std::chrono::system_clock::time_point()> now = [] {
        return std::chrono::system_clock::now();
    };
    // The client for the request; nullptr: HttpClient::Shared().
    HttpClient *http = nullptr;
    std::chrono::milliseconds request_timeout{30000};
};

class RemoteConfig : public std::enable_shared_from_this<RemoteConfig> {
public:
    using Defaults = std::vector<std::pair<std::string, nlohmann::json>>;
    using Completion = std::function<void(TaskOutcome)>;

    // Reads the cache file (fetched and active values of earlier runs).
    explicit RemoteConfig(RemoteConfigSettings settings);

    // The document path below the content server's base URL.
    static constexpr const char *DOCUMENT_PATH = "/apps/glimmerfold/remote_config.json";

    // Registers defaults (read while no active remote value exists). They apply at once; `done`
    // runs on a worker thread.
    void SetDefaultsAsync(const Defaults &defaults, Completion done = {});
    // Fetches the remote document unless the cached fetch is younger than `cache_expiration`.
    // `done` runs on a worker thread once Info() tells the outcome.
    void FetchAsync(std::chrono::seconds cache_expiration, Completion done = {});
    // Makes the fetched values the active ones (at once); `done` runs on a worker thread.
    void ActivateAsync(Completion done = {});
    ConfigInfo Info() const;
    ConfigValue GetValue(const std::string &key) const;

private:
    void LoadCache();
    void SaveCacheLocked() const;
    bool UseFreshCache(std::chrono::seconds cache_expiration);
    void StartRequest(Completion done);
    void FinishRequest(bool ok, const std::string &body, Completion done);
    // Why a fetched JSON object cannot be used (a key whose default is a number holds something
    // that is not a finite number); empty when it can. Needs the lock.
    std::string ProblemWithLocked(const nlohmann::json &document) const;
    static void RunOnWorker(std::function<void()> job);

    RemoteConfigSettings settings_;
    mutable std::mutex mutex_;
    std::map<std::string, nlohmann::json> defaults_;
    std::map<std::string, nlohmann::json> fetched_;
    std::map<std::string, nlohmann::json> active_;
    bool has_fetched_ = false;
    ConfigInfo info_;
};
