// The daily catalogue update against a real HTTP server on 127.0.0.1: the life of the local copy
// (when it is fetched, stored, timestamped and returned), with a fixed local clock.
#include "game/content/LevelsUpdater.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectories.h"
#include "engine/net/TaskPump.h"
#include "game/core/ProjectConsts.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/ContentFixtures.h"
#include "tests/support/game/GameTest.h"

#include <filesystem>
#include <optional>

namespace {

using namespace std::chrono;
using content_fixtures::Catalogue;
using content_fixtures::LevelJson;

// Runs one catalogue update from a known starting point, made up of the two stored files, the
// server's answer and a fixed clock, and compares the returned text, the request count and both
// files afterwards. The table rows share one test body, while faults that a row cannot express
// have tests of their own. Together they pin one rule: a new timestamp is written only when a
// fetched catalogue was also stored, and otherwise the old one stays so that a later start tries
// again. Stored files and the server's answer must be in place before RunUpdate is called.
const std::string CATALOGUE_PATH = "/apps/glimmerfold/levels_internal.json";
const TimeUpdater::LocalTime NOW = local_days{year{2026} / 3 / 14} + hours{9} + minutes{26};
// The same moment as NOW in the stored format, month first. A row that expects this text expects
// the timestamp to have been rewritten during the update.
const std::string NOW_TEXT = "03/14/2026 09:26:00";

// The two catalogues hold different ids, 1 here against 2 and 3 on the server, so comparing texts
// shows which one was returned or stored.
const std::string LOCAL_COPY = Catalogue({LevelJson(1, {"http://h/1u.png", "l", "p"})});
const std::string SERVER_COPY = Catalogue(
    {LevelJson(2, {"http://h/2u.png", "l", "p"}), LevelJson(3, {"http://h/3u.png", "l", "p"})});

enum class Serve { Catalogue, Gzip, Bom, NotFound, ServerError, Empty, Html, Cut, Nothing };

// A row reads from the state before, through the server's answer, to the outcome. The returned
// text and the stored file are expected separately because they can differ when storing fails.
struct LifeCase {
    const char *name;
    std::optional<std::string> last_update; // lastUpdate.txt before (nothing: missing)
    bool local_copy;                        // levels.json holds LOCAL_COPY before
    Serve serve;
    std::optional<std::string> expected_result;
    // 0 proves that the stored timestamp settled the matter without the network; 1 after a failed
    // answer also proves that it is not retried within the same update.
    int expected_requests;
    std::optional<std::string> expected_levels_file; // after (nothing: missing)
    std::optional<std::string> expected_last_update; // after (nothing: missing)
};

class LevelsUpdaterTest : public GameTest, public ::testing::WithParamInterface<LifeCase> {
protected:
    LevelsUpdaterTest() {
        DataDirectories::SetDataDirectory(data.Path());
        ProjectConsts::BackendServerURL = server.Url("");
        TimeUpdater::current_time = [] { return NOW; };
    }
    // The clock hook and the data directory are process-wide. A hook left in place would freeze
    // the time for later tests in the same process.
    ~LevelsUpdaterTest() override {
        TimeUpdater::current_time = nullptr;
        DataDirectories::SetDataDirectory({});
    }

    void ServeAs(Serve serve) {
        switch (serve) {
        case Serve::Catalogue:
            server.AddFile(CATALOGUE_PATH, SERVER_COPY, "application/json");
            break;
        case Serve::Gzip:
            server.AddGzip(CATALOGUE_PATH, SERVER_COPY);
            break;
        case Serve::Bom:
            // The three bytes are the UTF-8 byte order mark. The row that uses this answer expects
            // plain SERVER_COPY both returned and stored, so the mark must be removed before
            // either.
            server.AddFile(CATALOGUE_PATH, "\xEF\xBB\xBF" + SERVER_COPY);
            break;
        case Serve::NotFound:
            server.AddStatus(CATALOGUE_PATH, 404, "not here");
            break;
        case Serve::ServerError:
            // The body is a valid catalogue on purpose, so only the status code can be the reason
            // to refuse it.
            server.AddStatus(CATALOGUE_PATH, 500, SERVER_COPY);
            break;
        case Serve::Empty:
            server.AddFile(CATALOGUE_PATH, "");
            break;
        case Serve::Html:
            server.AddFile(CATALOGUE_PATH, "<html><body>Log in to the hotel Wi-Fi</body></html>",
                           "text/html");
            break;
        case Serve::Cut:
            // The whole catalogue arrives, but 500 more bytes were announced. The text would
            // parse, so it has to be refused because the transfer is incomplete.
            server.AddDropped(CATALOGUE_PATH, SERVER_COPY, SERVER_COPY.size() + 500);
            break;
        case Serve::Nothing:
            break;
        }
    }

    std::optional<std::string> RunUpdate() {
        LevelsUpdater updater;
        Task<std::optional<std::string>> update = updater.Update();
        return TaskPump::RunUntilDone(update);
    }

    std::optional<std::string> FileText(const char *name) { return AtomicFile::Read(data / name); }

    TempDir data;
    LoopbackHttpServer server;
};

TEST_P(LevelsUpdaterTest, LifeOfTheLocalCopy) {
    const LifeCase &c = GetParam();
    // An absent value means that no file is written at all, which is how a row describes a first
    // start.
    if (c.last_update) {
        ASSERT_TRUE(AtomicFile::Write(data / "lastUpdate.txt", *c.last_update));
    }
    if (c.local_copy) {
        ASSERT_TRUE(AtomicFile::Write(data / "levels.json", LOCAL_COPY));
    }
    ServeAs(c.serve);

    EXPECT_EQ(RunUpdate(), c.expected_result);
    EXPECT_EQ(server.RequestCount(CATALOGUE_PATH), c.expected_requests);
    EXPECT_EQ(FileText("levels.json"), c.expected_levels_file);
    EXPECT_EQ(FileText("lastUpdate.txt"), c.expected_last_update);
}

// A full day is enough to fetch: the limit of 1440 minutes is inclusive.
const std::string DAY_OLD = "03/13/2026 09:26:00";    // exactly 1440 minutes
// Five seconds short of a day must not be rounded up to 1440 minutes, so the local copy is still
// used.
const std::string ALMOST_DAY = "03/13/2026 09:26:05"; // 1439 minutes 55 seconds
const std::string HOUR_OLD = "03/14/2026 08:26:00";
// This lies 22 hours 34 minutes ahead of NOW, which makes the age negative. That is less than a
// day, so no fetch follows and the timestamp is left as it is.
const std::string FUTURE = "03/15/2026 08:00:00";

// The timestamp alone decides whether to fetch: a recent one without levels.json gives nothing and
// makes no request. With a day-old one, each kind of failed answer returns LOCAL_COPY and leaves
// DAY_OLD in place. The row names become part of the test names, so they must be unique and use
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelsUpdaterTest,
    ::testing::Values(LifeCase{"FirstStartFetchesAndStoresBoth", std::nullopt, false,
                               Serve::Catalogue, SERVER_COPY, 1, SERVER_COPY, NOW_TEXT},
                      LifeCase{"RecentCopyIsReturnedWithoutRequest", HOUR_OLD, true,
                               Serve::Catalogue, LOCAL_COPY, 0, LOCAL_COPY, HOUR_OLD},
                      LifeCase{"ExactlyADayOldFetches", DAY_OLD, true, Serve::Catalogue,
                               SERVER_COPY, 1, SERVER_COPY, NOW_TEXT},
                      LifeCase{"AFewSecondsYoungerDoesNotFetch", ALMOST_DAY, true, Serve::Catalogue,
                               LOCAL_COPY, 0, LOCAL_COPY, ALMOST_DAY},
                      LifeCase{"FutureTimestampDoesNotFetch", FUTURE, true, Serve::Catalogue,
                               LOCAL_COPY, 0, LOCAL_COPY, FUTURE},
                      LifeCase{"UnparsableTimestampCountsAsNever", "14.03.2026 09:26", true,
                               Serve::Catalogue, SERVER_COPY, 1, SERVER_COPY, NOW_TEXT},
                      LifeCase{"RecentTimestampWithoutCopyGivesNothing", HOUR_OLD, false,
                               Serve::Catalogue, std::nullopt, 0, std::nullopt, HOUR_OLD},
                      LifeCase{"NotFoundKeepsTheLocalCopy", DAY_OLD, true, Serve::NotFound,
                               LOCAL_COPY, 1, LOCAL_COPY, DAY_OLD},
                      LifeCase{"ServerErrorKeepsTheLocalCopy", DAY_OLD, true, Serve::ServerError,
                               LOCAL_COPY, 1, LOCAL_COPY, DAY_OLD},
                      LifeCase{"NotFoundAtFirstStartGivesNothing", std::nullopt, false,
                               Serve::NotFound, std::nullopt, 1, std::nullopt, std::nullopt},
                      LifeCase{"GzipBodyIsStoredDecompressed", DAY_OLD, true, Serve::Gzip,
                               SERVER_COPY, 1, SERVER_COPY, NOW_TEXT},
                      LifeCase{"ByteOrderMarkIsStripped", std::nullopt, false, Serve::Bom,
                               SERVER_COPY, 1, SERVER_COPY, NOW_TEXT},
                      LifeCase{"EmptyBodyIsNotStored", DAY_OLD, true, Serve::Empty, LOCAL_COPY, 1,
                               LOCAL_COPY, DAY_OLD},
                      LifeCase{"CaptivePortalPageIsNotStored", DAY_OLD, true, Serve::Html,
                               LOCAL_COPY, 1, LOCAL_COPY, DAY_OLD},
                      LifeCase{"InterruptedBodyKeepsTheLocalCopy", DAY_OLD, true, Serve::Cut,
                               LOCAL_COPY, 1, LOCAL_COPY, DAY_OLD},
                      LifeCase{"EmptyBodyAtFirstStartGivesNothing", std::nullopt, false,
                               Serve::Empty, std::nullopt, 1, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<LifeCase> &param_info) { return param_info.param.name; });

// GoogleTest does not allow TEST_F and TEST_P in one suite, so the plain tests need a class of
// their own. They have no parameter and must not call GetParam.
class LevelsUpdaterFaultTest : public LevelsUpdaterTest {};

TEST_F(LevelsUpdaterFaultTest, UnreachableServerKeepsTheLocalCopy) {
    ProjectConsts::BackendServerURL = "http://127.0.0.1:1"; // nothing listens on port 1
    // The timestamp has to be a day old, or the local copy would be returned without the server
    // ever being tried.
    ASSERT_TRUE(AtomicFile::Write(data / "lastUpdate.txt", DAY_OLD));
    ASSERT_TRUE(AtomicFile::Write(data / "levels.json", LOCAL_COPY));
    EXPECT_EQ(RunUpdate(), LOCAL_COPY);
    EXPECT_EQ(FileText("lastUpdate.txt"), DAY_OLD);
}

TEST_F(LevelsUpdaterFaultTest, UnwritableCopyServesThisStartAndKeepsTheOldTimestamp) {
    ServeAs(Serve::Catalogue);
    ASSERT_TRUE(AtomicFile::Write(data / "lastUpdate.txt", DAY_OLD));
    // A folder where levels.json belongs cannot be replaced by a file.
    std::filesystem::create_directory(data / "levels.json");
    // The fetched text is returned even though it could not be stored. Were the timestamp renewed
    // anyway, the next start would find a recent one without a readable copy and get nothing until
    // a day had passed.
    EXPECT_EQ(RunUpdate(), SERVER_COPY);
    EXPECT_EQ(FileText("lastUpdate.txt"), DAY_OLD);
}

TEST_F(LevelsUpdaterFaultTest, TimestampRoundTripsThroughItsFormat) {
    EXPECT_EQ(TimeUpdater::Format(NOW), NOW_TEXT);
    EXPECT_EQ(TimeUpdater::Parse(NOW_TEXT), NOW);
    // Each number is within its usual range, but February has no 30th, so the date must be checked
    // as a whole and not moved on to March.
    EXPECT_EQ(TimeUpdater::Parse("02/30/2026 10:00:00"), std::nullopt);
    // Hour 24 is refused and not taken as midnight of the following day.
    EXPECT_EQ(TimeUpdater::Parse("03/14/2026 24:00:00"), std::nullopt);
    EXPECT_EQ(TimeUpdater::Parse(""), std::nullopt);
    TimeUpdater missing((data / "none.txt").string());
    // A missing file gives the same value as having never updated, which is what makes a first
    // start fetch.
    EXPECT_EQ(missing.ReadLast(), TimeUpdater::NeverUpdated());
}

} // namespace
