// Service start-up against a real HTTP server on 127.0.0.1 and a real cache file in the data
// directory: the four rate-prompt thresholds that reach GameManagerData on a first install without
// network, from a served document, from the cache, after a failed dependency check, from bad
// documents; a duplicate start-up object; a stalled server. Each "run" is one app start: a fresh
// service reading the cache file and a fresh FireBaseInit.
#include "engine/net/HttpClient.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AnalyticsService.h"
#include "game/core/GameManagerData.h"
#include "game/core/ProjectConsts.h"
#include "game/scenes/SceneRegistry.h"
#include "game/services/FireBaseInit.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/game/MenuTest.h"

#include <array>
#include <chrono>
#include <fstream>
#include <thread>

using namespace std::chrono_literals;

namespace {

const std::string DOC = "/apps/glimmerfold/remote_config.json";
const char *const DONE_LINE = "RateUsFillStarAtStart: ";

using Thresholds = std::array<double, 4>; // close, first time, later, fill stars

Thresholds Shared() {
    return {GameManagerData::RateUsShowAfterClose.load(),
            GameManagerData::RateUsFirstTimeShow.load(),
            GameManagerData::RateUsShowAfterLater.load(),
            GameManagerData::RateUsFillStarAtStart.load()};
}

const Thresholds DEFAULTS{15, 5, 10, 0};

class FireBaseInitTest : public MenuTest {
protected:
    // One app start: the service as the platform makes it at launch, then the start-up object,
    // run until its start-up has logged its last line.
    void NewRun(const std::string &path = DOC,
                DependencyStatus status = DependencyStatus::Available) {
        if (SceneObject *old = engine.Find("FireBaseInit")) {
            engine.DestroyImmediate(old);
        }
        GameManagerData::Reset();
        InstallService(path, status);
        engine.CreateObject("FireBaseInit")->AddComponent<FireBaseInit>();
        RunUntilLogged(status == DependencyStatus::Available ? DONE_LINE : "dependencies");
    }
    void InstallService(const std::string &path, DependencyStatus status) {
        AnalyticsSettings settings;
        settings.dependency_status = status;
        settings.remote_config.url = server.Url(path);
        settings.remote_config.cache_file = data_dir / "remote_config.json";
        settings.remote_config.now = [this] { return now; };
        settings.remote_config.http = &http;
        settings.remote_config.request_timeout = 1500ms;
        AnalyticsService::Install(engine, settings);
    }
    // Runs frames until one more line containing `text` was logged (at most 10 s).
    void RunUntilLogged(const std::string &text) {
        int before = CountLogLinesContaining(text);
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (CountLogLinesContaining(text) == before &&
               std::chrono::steady_clock::now() < deadline) {
            RunFrames(1);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_GT(CountLogLinesContaining(text), before) << "no log line with: " << text;
    }

    LoopbackHttpServer server;
    HttpClient http;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
};

TEST_F(FireBaseInitTest, WithoutNetworkAFirstInstallGetsTheDefaults) {
    AnalyticsSettings offline;
    offline.remote_config.url = "http://127.0.0.1:1" + DOC; // nothing listens on port 1
    offline.remote_config.cache_file = data_dir / "remote_config.json";
    offline.remote_config.http = &http;
    AnalyticsService &service = AnalyticsService::Install(engine, offline);
    EXPECT_EQ(Shared(), (Thresholds{0, 0, 0, 0})) << "0.0 until the copy step has run";

    auto *init = engine.CreateObject("FireBaseInit")->AddComponent<FireBaseInit>();
    RunUntilLogged(DONE_LINE);

    EXPECT_EQ(Shared(), DEFAULTS);
    EXPECT_EQ(init->RateUsFirstTimeShow.load(), 5);
    EXPECT_EQ(init->RateUsShowAfterClose.load(), 15);
    EXPECT_TRUE(service.IsAnalyticsCollectionEnabled());
    std::vector<std::string> expected = {
        "Remote config ready!",      "Fetching data...",         "Fetch encountered an error.",
        "Fetch failed for unknown reason", "RateUsShowAfterClose: 15", "RateUsFirstTimeShow: 5",
        "RateUsShowAfterLater: 10",  "RateUsFillStarAtStart: 0"};
    std::vector<std::string> lines;
    for (const std::string &line : LogLines()) {
        if (line.rfind("RemoteConfig:", 0) != 0) {
            lines.push_back(line);
        }
    }
    EXPECT_EQ(lines, expected);
}

TEST_F(FireBaseInitTest, AServedValueArrivesAndStaysForTheNextStart) {
    server.AddFile(DOC, R"({"RateUsShowAfterLater": 2.5})", "application/json");
    NewRun();
    EXPECT_EQ(Shared(), (Thresholds{15, 5, 2.5, 0}));
    EXPECT_EQ(CountLogLinesContaining("Fetch completed successfully!"), 1);
    EXPECT_EQ(CountLogLinesContaining("Remote data loaded and ready (last fetch time "), 1);
    EXPECT_EQ(CountLogLinesContaining("RateUsShowAfterLater: 2.5"), 1);
    EXPECT_EQ(server.RequestCount(DOC), 1);

    // The next start, with the server gone: the values activated before are read.
    server.AddStatus(DOC, 500);
    now += 13h;
    NewRun();
    EXPECT_EQ(Shared(), (Thresholds{15, 5, 2.5, 0}));
    EXPECT_EQ(server.RequestCount(DOC), 2);
}

TEST_F(FireBaseInitTest, ACacheYoungerThanTwelveHoursMakesNoRequest) {
    server.AddFile(DOC, R"({"RateUsFirstTimeShow": 1, "RateUsFillStarAtStart": 1})");
    NewRun();
    ASSERT_EQ(server.RequestCount(DOC), 1);
    server.AddFile(DOC, R"({"RateUsFirstTimeShow": 9})");

    now += 11h;
    NewRun();
    EXPECT_EQ(server.RequestCount(DOC), 1);
    EXPECT_EQ(Shared(), (Thresholds{15, 1, 10, 1}));
    EXPECT_EQ(CountLogLinesContaining("Fetch completed successfully!"), 2);

    now += 2h; // 13 hours after the fetch: the server is asked again
    NewRun();
    EXPECT_EQ(server.RequestCount(DOC), 2);
    EXPECT_EQ(Shared(), (Thresholds{15, 9, 10, 0}));
}

TEST_F(FireBaseInitTest, AFailedDependencyCheckLeavesAllFourAtZero) {
    server.AddFile(DOC, R"({"RateUsFirstTimeShow": 1})");
    NewRun(DOC, DependencyStatus::UnavailableMissing);
    RunFrames(10);
    EXPECT_EQ(Shared(), (Thresholds{0, 0, 0, 0}));
    EXPECT_EQ(CountLogLinesContaining("error: Not all dependencies of the analytics service were "
                                      "resolved: UnavailableMissing"),
              1);
    EXPECT_EQ(CountLogLinesContaining("Remote config ready!"), 0);
    EXPECT_EQ(server.RequestCount(DOC), 0);
    EXPECT_FALSE(AnalyticsService::Of(engine).IsAnalyticsCollectionEnabled());
}

TEST_F(FireBaseInitTest, ASecondStartUpObjectDestroysItselfAndStartsNoSecondFetch) {
    server.AddFile(DOC, R"({"RateUsShowAfterClose": 3})");
    InstallService(DOC, DependencyStatus::Available);
    engine.CreateObject("FireBaseInit")->AddComponent<FireBaseInit>();
    RunUntilLogged(DONE_LINE);
    // A later scene brings another one.
    SceneObject *second = engine.CreateObject("FireBaseInit");
    second->AddComponent<FireBaseInit>();
    Ref<SceneObject> second_ref = second->Self();
    RunFrames(30);
    std::this_thread::sleep_for(50ms);
    RunFrames(30);
    EXPECT_FALSE(second_ref) << "the duplicate destroys its own object";
    ASSERT_TRUE(FireBaseInit::fireBaseInit_instance);
    EXPECT_EQ(CountLogLinesContaining("Fetching data..."), 1);
    EXPECT_EQ(server.RequestCount(DOC), 1);
    EXPECT_EQ(Shared()[0], 3);
}

// A bad document keeps the values in force, with one line saying why: the defaults on a first
// install, the last good document afterwards.
TEST_F(FireBaseInitTest, ABadDocumentKeepsTheValuesInForce) {
    const char *const bad_documents[] = {
        "<html>maintenance</html>",
        R"({"RateUsFirstTimeShow": 1, "RateUsShowAfterLater": "soon"})",
        R"({"RateUsFirstTimeShow": true})",
        R"({"RateUsFirstTimeShow": [1]})",
        R"({"RateUsFirstTimeShow": {"value": 1}})",
        R"({"RateUsFirstTimeShow": 1e999})",
        R"({"RateUsFirstTimeShow": "1e999"})",
        R"({"RateUsFirstTimeShow": 1)",
    };
    for (const char *body : bad_documents) {
        SCOPED_TRACE(body);
        std::filesystem::remove(data_dir / "remote_config.json");
        server.AddFile(DOC, body);
        int reasons = CountLogLinesContaining("keeping the values in force");
        NewRun();
        EXPECT_EQ(Shared(), DEFAULTS);
        EXPECT_EQ(CountLogLinesContaining("keeping the values in force"), reasons + 1);
    }

    server.AddFile(DOC, R"({"RateUsFirstTimeShow": "2"})");
    NewRun();
    ASSERT_EQ(Shared()[1], 2);
    for (const char *body : bad_documents) {
        SCOPED_TRACE(body);
        server.AddFile(DOC, body);
        now += 13h;
        NewRun();
        EXPECT_EQ(Shared()[1], 2);
    }
}

TEST_F(FireBaseInitTest, AHalfWrittenCacheFileIsNeverReadAsGood) {
    server.AddFile(DOC, R"({"RateUsShowAfterLater": 4})");
    NewRun();
    ASSERT_EQ(Shared()[2], 4);
    // The cache is replaced atomically: no temporary file is left beside it.
    for (const auto &entry : std::filesystem::directory_iterator(data_dir.Path())) {
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.find("remote_config") == std::string::npos ||
                    name == "remote_config.json")
            << name;
    }
    // A cache cut short (a crash of an older version, a full disk) counts as none.
    std::string cache;
    {
        std::ifstream in(data_dir / "remote_config.json");
        cache.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(data_dir / "remote_config.json", std::ios::trunc) << cache.substr(0, cache.size() / 2);
    server.AddStatus(DOC, 500);
    NewRun();
    EXPECT_EQ(Shared(), DEFAULTS);
    EXPECT_EQ(server.RequestCount(DOC), 2) << "a damaged cache is no fresh cache";
}

TEST_F(FireBaseInitTest, AStalledServerDelaysNeitherStartUpNorFrames) {
    server.AddStalled(DOC, "{", 1000, 10s);
    InstallService(DOC, DependencyStatus::Available);
    engine.CreateObject("FireBaseInit")->AddComponent<FireBaseInit>();
    RunUntilLogged("Fetching data...");
    double start = engine.GetClock().Time();
    RunFrames(60);
    EXPECT_NEAR(engine.GetClock().Time() - start, 1.0, 1e-6);
    EXPECT_EQ(CountLogLinesContaining(DONE_LINE), 0) << "the fetch is still waiting";
    EXPECT_EQ(Shared(), (Thresholds{0, 0, 0, 0}));
    // The fetch is bounded: it gives up and the defaults arrive.
    RunUntilLogged(DONE_LINE);
    EXPECT_EQ(Shared(), DEFAULTS);
}

// The start-up scene carries the object; without a service of its own the game asks the content
// server that the build (or --content-url) names.
TEST_F(FireBaseInitTest, TheStartUpSceneFetchesFromTheContentServer) {
    server.AddFile(DOC, R"({"RateUsFirstTimeShow": 1})");
    ProjectConsts::BackendServerURL = server.Url("");
    RegisterGameScenes(engine.Scenes());
    engine.Scenes().LoadScene(0);
    RunUntilLogged(DONE_LINE);
    EXPECT_EQ(Shared(), (Thresholds{15, 1, 10, 0}));
    EXPECT_EQ(server.RequestCount(DOC), 1);
    EXPECT_TRUE(std::filesystem::exists(data_dir / "remote_config.json"));
}

} // namespace
