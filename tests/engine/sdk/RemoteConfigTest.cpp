// Remote configuration against a real HTTP server on 127.0.0.1 and a real cache file: defaults
// until activation, fetched values after it, the cache expiration, and failures that keep what
// was there. Completions must arrive on a worker thread, not the main thread.
#include "engine/net/HttpClient.h"
#include "engine/sdk/AnalyticsService.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Fetches JSON over loopback HTTP, caches it in a temporary file and checks which value a key
// yields at each stage. NewRun stands for one start of the app: services made in the same test
// share the server, the cache file and the adjustable clock, but no memory. Fetch drives one
// request to its end, and ActivateAsync must follow before fetched values show up in GetValue.
const std::string DOC = "/apps/glimmerfold/remote_config.json";

class RemoteConfigTest : public EngineTest {
protected:
    // The document covers a number, a number written as a string and an object that is no scalar.
    // It leaves out RateUsShowAfterClose, so that key has to fall back to its default.
    RemoteConfigTest() {
        server.AddFile(
            DOC, R"({"RateUsShowAfterLater": 2.5, "RateUsFirstTimeShow": "7", "nested": {"a": 1}})",
            "application/json");
    }

    // A service as one app run would make it, reading and writing the test's cache file.
    std::shared_ptr<RemoteConfig> NewRun(const std::string &path = DOC) {
        RemoteConfigSettings settings;
        settings.url = server.Url(path);
        settings.cache_file = dir / "remote_config.json";
        // Reads the fixture's member at each call, so a test can age the cache by moving now
        // forward after the service is made.
        settings.now = [this] { return now; };
        // A plain pointer to the fixture's client, which must outlive the service.
        settings.http = &http;
        auto config = std::make_shared<RemoteConfig>(settings);
        // The defaults differ from the served values, so a number read back tells which source it
        // came from: 10 against 2.5, and 5 against 7.
        config->SetDefaultsAsync({{"RateUsShowAfterClose", 15},
                                  {"RateUsFirstTimeShow", 5},
                                  {"RateUsShowAfterLater", 10},
                                  {"RateUsFillStarAtStart", 0}});
        return config;
    }
    // Fetches and runs frames (the request starts on the main thread) until the completion ran.
    TaskOutcome Fetch(RemoteConfig &config) {
        std::atomic<bool> done{false};
        std::atomic<int> outcome{-1};
        // Starts as true, so a completion that never ran fails the thread check too.
        std::atomic<bool> on_main{true};
        auto main_id = std::this_thread::get_id();
        config.FetchAsync(std::chrono::hours(12), [&](TaskOutcome o) {
            on_main = std::this_thread::get_id() == main_id;
            outcome = static_cast<int>(o);
            // Stored last: once the waiting loop sees done, the outcome and the thread check are
            // already written.
            done = true;
        });
        // A wall-clock limit turns a lost completion into a test failure instead of a hang.
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done && std::chrono::steady_clock::now() < deadline) {
            engine.RunFrame();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(done) << "fetch never completed";
        EXPECT_FALSE(on_main) << "completion ran on the main thread";
        return static_cast<TaskOutcome>(outcome.load());
    }
    double Value(RemoteConfig &config, const std::string &key) {
        return config.GetValue(key).DoubleValue();
    }

    LoopbackHttpServer server;
    HttpClient http;
    TempDir dir;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
};

// Follows a key through its sources: Static with value 0 when nothing knows it, Default before
// activation, Remote afterwards. A successful fetch changes Info at once but leaves the values
// alone.
TEST_F(RemoteConfigTest, DefaultsUntilActivationThenFetchedValues) {
    auto config = NewRun();
    EXPECT_EQ(Value(*config, "RateUsShowAfterClose"), 15);
    EXPECT_EQ(config->GetValue("RateUsShowAfterClose").Source(), ConfigValueSource::Default);
    EXPECT_EQ(Value(*config, "unknown"), 0);
    EXPECT_EQ(config->GetValue("unknown").Source(), ConfigValueSource::Static);

    EXPECT_EQ(Fetch(*config), TaskOutcome::Completed);
    ConfigInfo info = config->Info();
    EXPECT_EQ(info.last_fetch_status, LastFetchStatus::Success);
    // Exact equality works because the service takes its time from the injected clock, which
    // stands still here.
    EXPECT_EQ(info.fetch_time, now);
    EXPECT_EQ(Value(*config, "RateUsShowAfterLater"), 10) << "fetched values need activation";

    config->ActivateAsync();
    EXPECT_EQ(Value(*config, "RateUsShowAfterLater"), 2.5);
    EXPECT_EQ(Value(*config, "RateUsFirstTimeShow"), 7); // a numeric string reads as a number
    EXPECT_EQ(config->GetValue("RateUsFirstTimeShow").Source(), ConfigValueSource::Remote);
    EXPECT_EQ(Value(*config, "RateUsShowAfterClose"), 15); // not in the document: default
    EXPECT_EQ(Value(*config, "nested"), 0);                // not a scalar: ignored
}

// The expiry is 12 hours. At 11 hours the fetch completes without a request, though the served
// document has changed; at 11 + 2 = 13 hours the count rises to 2 and the new value arrives.
TEST_F(RemoteConfigTest, TheCacheServesFetchesUntilItExpiresAndKeepsActiveValues) {
    auto first = NewRun();
    Fetch(*first);
    first->ActivateAsync();
    EXPECT_EQ(server.RequestCount(DOC), 1);

    // The next run reads the values activated before, without fetching.
    auto second = NewRun();
    EXPECT_EQ(Value(*second, "RateUsShowAfterLater"), 2.5);
    // Within 12 hours a fetch is served from the cache.
    now += std::chrono::hours(11);
    server.AddFile(DOC, R"({"RateUsShowAfterLater": 3})");
    EXPECT_EQ(Fetch(*second), TaskOutcome::Completed);
    EXPECT_EQ(server.RequestCount(DOC), 1);
    EXPECT_EQ(second->Info().last_fetch_status, LastFetchStatus::Success);

    // Past the expiration the server is asked again.
    now += std::chrono::hours(2);
    EXPECT_EQ(Fetch(*second), TaskOutcome::Completed);
    EXPECT_EQ(server.RequestCount(DOC), 2);
    second->ActivateAsync();
    EXPECT_EQ(Value(*second, "RateUsShowAfterLater"), 3);
    // A newly activated document replaces the old one as a whole, so the earlier 7 gives way to
    // the default 5.
    EXPECT_EQ(Value(*second, "RateUsFirstTimeShow"), 5); // the new document lacks it
}

// A failed fetch must leave three things as they were: the active values, so activating still
// yields the default 10; the cache, so no file appears; and the service's ability to report, so
// the completion arrives as Faulted. As no file is written, each path starts without a cache.
TEST_F(RemoteConfigTest, FailedFetchesKeepWhatWasThere) {
    server.AddStatus("/500", 500);
    server.AddFile("/html", "<html>maintenance</html>");
    server.AddFile("/array", "[1, 2, 3]");
    // A valid document padded past the 1 MB a remote configuration may have.
    server.AddChunked("/huge", R"({"RateUsShowAfterLater": 3})" + std::string(1024 * 1024, ' '));
    for (const char *path : {"/404", "/500", "/html", "/array", "/empty", "/huge"}) {
        auto config = NewRun(path);
        EXPECT_EQ(Fetch(*config), TaskOutcome::Faulted) << path;
        ConfigInfo info = config->Info();
        EXPECT_EQ(info.last_fetch_status, LastFetchStatus::Failure) << path;
        EXPECT_EQ(info.last_fetch_failure_reason, FetchFailureReason::Error) << path;
        config->ActivateAsync();
        EXPECT_EQ(Value(*config, "RateUsShowAfterLater"), 10) << path;
        EXPECT_FALSE(std::filesystem::exists(dir / "remote_config.json")) << path;
    }
}

// The JSON breaks off before its closing braces. The 9 in it must not be used, and the file must
// not count as a recent fetch, so the next Fetch really asks the server.
TEST_F(RemoteConfigTest, ADamagedCacheFileCountsAsNoCache) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // NewRun reads it.
    std::ofstream(dir / "remote_config.json") << "{\"active\": {\"RateUsShowAfterLater\": 9";
    auto config = NewRun();
    EXPECT_EQ(Value(*config, "RateUsShowAfterLater"), 10);
    EXPECT_EQ(CountLogLinesContaining("damaged cache file"), 1);
    EXPECT_EQ(Fetch(*config), TaskOutcome::Completed);
    EXPECT_EQ(server.RequestCount(DOC), 1);
    config->ActivateAsync();
    EXPECT_EQ(Value(*config, "RateUsShowAfterLater"), 2.5);
}

TEST_F(RemoteConfigTest, TheServiceReportsItsDependencyStatusOnAWorker) {
    AnalyticsSettings settings = AnalyticsService::DefaultSettings();
    EXPECT_NE(settings.remote_config.url.find("/apps/glimmerfold/remote_config.json"),
              std::string::npos);
    settings.dependency_status = DependencyStatus::UnavailableMissing;
    // Keeps the cache inside the test's own directory instead of the default location.
    settings.remote_config.cache_file = dir / "rc.json";
    AnalyticsService &service = AnalyticsService::Install(engine, settings);
    EXPECT_EQ(&AnalyticsService::Of(engine), &service);
    // -1 marks "no answer yet" and is what the waiting loop tests for.
    std::atomic<int> status{-1};
    service.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = int(s); });
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // No frames are run here, unlike in Fetch, so the status has to arrive without help from the
    // main loop.
    while (status < 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(status, int(DependencyStatus::UnavailableMissing));
    EXPECT_STREQ(DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
    EXPECT_FALSE(service.IsAnalyticsCollectionEnabled());
    service.SetAnalyticsCollectionEnabled(true);
    EXPECT_TRUE(service.IsAnalyticsCollectionEnabled());
    EXPECT_EQ(service.DefaultInstance().name, "[DEFAULT]");
}

} // namespace
