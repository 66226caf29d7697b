/*
 * Moves configuration values from a server through a cache file to the reader, in three sets:
 * defaults, fetched and active. FetchAsync tests the age of the fetched set on a worker, starts a
 * download from the main thread if it is stale, and parses the answer on a worker again.
 * ActivateAsync copies the fetched set over the active one, and only then does GetValue return the
 * new values. mutex_ guards the sets and info_ once the object is built; it is released before a
 * completion runs, so a completion may call back into the object.
 */
#include "engine/sdk/RemoteConfig.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/JsonWriter.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/net/WorkerPool.h"

namespace {

using Values = std::map<std::string, nlohmann::json>;

long long ToMillis(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

std::chrono::system_clock::time_point FromMillis(long long ms) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
}

// The scalar members of a JSON object; false when the text is not a JSON object.
bool ReadValues(const nlohmann::json &object, Values &out) {
    if (!object.is_object()) {
        return false;
    }
    // Replaces the old content rather than merging, so a key missing from the new object
    // disappears. Text that is no object leaves `out` as it was.
    out.clear();
    for (const auto &[key, value] : object.items()) {
        // Nulls, arrays and nested objects are skipped without failing the read: {"a": 1, "b":
        // null, "c": [2]} gives only "a".
        if (value.is_primitive() && !value.is_null()) {
            out[key] = value;
        }
    }
    return true;
}

nlohmann::json ToJson(const Values &values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto &[key, value] : values) {
        object[key] = value;
    }
    return object;
}

// A remote configuration is a few keys: a larger body is cut while it arrives.
constexpr std::uint64_t MAX_DOCUMENT_BYTES = 1024 * 1024;

// `url` and `finish` are taken by value so that the coroutine owns them while it waits; `http` is
// a reference and has to live until the download ends.
Task<void> Download(HttpClient &http, std::string url, std::chrono::milliseconds timeout,
                    std::function<void(bool, std::string)> finish) {
    bool ok = false;
    std::string body;
    TransferBounds bounds{timeout};
    bounds.max_bytes = MAX_DOCUMENT_BYTES;
    try {
        body = co_await http.GetText(url, bounds);
        ok = true;
    } catch (const std::exception &e) {
        // On failure the body carries the reason, which FinishRequest logs as the problem.
        body = e.what();
    }
    finish(ok, std::move(body));
}

} // namespace

RemoteConfig::RemoteConfig(RemoteConfigSettings settings) : settings_(std::move(settings)) {
    // Needs no lock, as no other thread can know the object yet.
    LoadCache();
}

void RemoteConfig::RunOnWorker(std::function<void()> job) {
    WorkerPool::Shared().Enqueue(std::move(job));
}

void RemoteConfig::LoadCache() {
    auto text = AtomicFile::Read(settings_.cache_file);
    if (!text) {
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the branch below.
    nlohmann::json cache = nlohmann::json::parse(*text, nullptr, false);
    if (!cache.is_object()) {
        Log::Error("RemoteConfig: ignoring a damaged cache file " + settings_.cache_file.string());
        return;
    }
    if (cache.contains("active")) {
        ReadValues(cache["active"], active_);
    }
    // Fetched values without a whole-number time have no known age, so has_fetched_ stays false
    // and the next fetch asks the server. The active values above are in force either way.
    if (cache.contains("fetched") && ReadValues(cache["fetched"], fetched_) &&
        cache.contains("fetch_time_ms") && cache["fetch_time_ms"].is_number_integer()) {
        has_fetched_ = true;
        info_.fetch_time = FromMillis(cache["fetch_time_ms"].get<long long>());
    }
}

// The caller must hold mutex_. A failed write is only logged; the values in memory stay in use.
void RemoteConfig::SaveCacheLocked() const {
    nlohmann::ordered_json cache;
    if (has_fetched_) {
        cache["fetch_time_ms"] = ToMillis(info_.fetch_time);
        cache["fetched"] = ToJson(fetched_);
    }
    cache["active"] = ToJson(active_);
    IoResult result = JsonWriter::WriteFile(settings_.cache_file, cache);
    if (!result) {
        Log::Error("RemoteConfig: cannot write the cache file " + settings_.cache_file.string());
    }
}

void RemoteConfig::SetDefaultsAsync(const Defaults &defaults, Completion done) {
    {
        std::lock_guard lock(mutex_);
        for (const auto &[key, value] : defaults) {
            // Merges into the earlier defaults: a key given again is replaced, the others stay.
            defaults_[key] = value;
        }
    }
    if (done) {
        RunOnWorker([done] { done(TaskOutcome::Completed); });
    }
}

bool RemoteConfig::UseFreshCache(std::chrono::seconds cache_expiration) {
    std::lock_guard lock(mutex_);
    auto age = settings_.now() - info_.fetch_time;
    // With an expiration of 3600 seconds an age of 3599 is fresh and 3600 is not, so an expiration
    // of 0 always leads to a request. A negative age, as after the clock was set back, counts as
    // stale; otherwise the cache could pass as fresh for far too long.
    if (!has_fetched_ || age < std::chrono::seconds(0) || age >= cache_expiration) {
        return false;
    }
    info_.last_fetch_status = LastFetchStatus::Success;
    return true;
}

void RemoteConfig::FetchAsync(std::chrono::seconds cache_expiration, Completion done) {
    {
        std::lock_guard lock(mutex_);
        info_.last_fetch_status = LastFetchStatus::Pending;
    }
    // Keeps the object alive across the worker, the main thread and the download, even if its
    // owner lets go meanwhile.
    auto self = shared_from_this();
    RunOnWorker([self, cache_expiration, done] {
        if (self->UseFreshCache(cache_expiration)) {
            if (done) {
                done(TaskOutcome::Completed);
            }
            return;
        }
        // The request therefore starts only when the dispatcher runs its posted calls.
        MainThreadDispatcher::Instance().Post([self, done] { self->StartRequest(done); });
    });
}

void RemoteConfig::StartRequest(Completion done) {
    HttpClient &http = settings_.http ? *settings_.http : HttpClient::Shared();
    auto self = shared_from_this();
    Download(http, settings_.url, settings_.request_timeout,
             [self, done](bool ok, std::string body) {
                 // Parsing and writing the cache file go to a worker, whatever thread the download
                 // finished on.
                 RunOnWorker([self, ok, body = std::move(body), done] {
                     self->FinishRequest(ok, body, done);
                 });
             })
        .Detach();
}

// The caller must hold mutex_, as defaults_ is read. A numeric default fixes the kind of its key:
// with a default of 5, the string "7" passes, while true or "abc" gets the whole document refused.
// Other keys are not checked.
std::string RemoteConfig::ProblemWithLocked(const nlohmann::json &document) const {
    for (const auto &[key, value] : document.items()) {
        auto default_value = defaults_.find(key);
        if (default_value != defaults_.end() && default_value->second.is_number() &&
            !ConfigValue(value, ConfigValueSource::Remote).IsFiniteNumber()) {
            return "\"" + key + "\" is not a finite number";
        }
    }
    return {};
}

void RemoteConfig::FinishRequest(bool ok, const std::string &body, Completion done) {
    Values values;
    std::string problem;
    nlohmann::json document;
    if (!ok) {
        problem = body;
    } else if (document = nlohmann::json::parse(body, nullptr, false);
               !ReadValues(document, values)) {
        problem = "not a JSON object";
    }
    {
        std::lock_guard lock(mutex_);
        if (problem.empty()) {
            // Checks the document rather than `values`, because ReadValues has already dropped
            // nulls and arrays, and one of those under a numeric key has to count as a problem.
            problem = ProblemWithLocked(document);
        }
        if (problem.empty()) {
            fetched_ = std::move(values);
            has_fetched_ = true;
            info_.fetch_time = settings_.now();
            info_.last_fetch_status = LastFetchStatus::Success;
            // active_ is not touched: the new values are saved as fetched and wait for
            // ActivateAsync, even across a restart.
            SaveCacheLocked();
        } else {
            info_.last_fetch_status = LastFetchStatus::Failure;
            info_.last_fetch_failure_reason = FetchFailureReason::Error;
        }
    }
    if (!problem.empty()) {
        // One line per failed fetch; the values in force stay (defaults or the last good ones).
        Log::Debug("RemoteConfig: fetch failed, keeping the values in force: " + problem);
    }
    if (done) {
        done(problem.empty() ? TaskOutcome::Completed : TaskOutcome::Faulted);
    }
}

void RemoteConfig::ActivateAsync(Completion done) {
    {
        std::lock_guard lock(mutex_);
        if (has_fetched_) {
            // The whole set is replaced, so a key the server no longer sends falls back to its
            // default. Before any successful fetch nothing changes, and the completion still gets
            // Completed.
            active_ = fetched_;
            SaveCacheLocked();
        }
    }
    if (done) {
        RunOnWorker([done] { done(TaskOutcome::Completed); });
    }
}

ConfigInfo RemoteConfig::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

ConfigValue RemoteConfig::GetValue(const std::string &key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) {
        return {it->second, ConfigValueSource::Remote};
    }
    if (auto it = defaults_.find(key); it != defaults_.end()) {
        return {it->second, ConfigValueSource::Default};
    }
    // An unknown key gives a null value with source Static, which reads as 0, false or an empty
    // string.
    return {};
}
