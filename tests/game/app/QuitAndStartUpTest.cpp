// The glimmerfold binary against a real content server on 127.0.0.1: quitting while a picture
// transfer is under way ends at once and cleanly (exit code 0, which under the sanitizers also
// means no leak report) and leaves no temporary file; a start removes the stand-ins of atomic
// writes and transfers that a killed run left behind, and nothing else.
#include "engine/io/AtomicFile.h"
#include "engine/io/TemporaryFiles.h"
#include "tests/game/app/ScriptDriver.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/ContentFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;
using namespace content_fixtures;

namespace quit_and_start_up {

fs::path BuildDir() {
    const char *dir = std::getenv("GLIMMERFOLD_BUILD_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

class QuitAndStartUpTest : public ::testing::Test {
protected:
    std::vector<std::string> Args(const std::string &content_url) const {
        return {"--headless",
                "--fixed-step",
                "0.02",
                "--data-dir",
                (dir / "data").string(),
                "--assets-dir",
                (BuildDir() / "assets").string(),
                "--content-url",
                content_url,
                "--script",
                "-"};
    }

    // Every stand-in (temporary file) anywhere in the data directory.
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        std::error_code error;
        for (fs::recursive_directory_iterator it(dir / "data", error), end; !error && it != end;
             it.increment(error)) {
            if (TemporaryFiles::IsTemporary(it->path())) {
                found.push_back(fs::relative(it->path(), dir / "data").string());
            }
        }
        return found;
    }

    ScriptDriver Start(const std::string &content_url) {
        return ScriptDriver(BuildDir() / "game" / "app" / "glimmerfold", Args(content_url),
                            dir / "game.log");
    }

    TempDir dir;
};

TEST_F(QuitAndStartUpTest, QuittingMidTransferIsCleanAndLeavesNoTemporaryFile) {
    LoopbackHttpServer server;
    const std::string prefix = "/levels/9001"; // an id no built-in level has
    // The upper picture sends a few bytes, then nothing for a minute.
    server.AddStalled(prefix + "/upper.png", PngBytes(64, 64).substr(0, 300), 100000,
                      std::chrono::seconds(60));
    server.AddFile(prefix + "/lower.jpg", JpegBytes(12, 10, 1));
    server.AddFile(prefix + "/preview.jpg", JpegBytes(6, 6, 1));
    server.AddFile("/apps/glimmerfold/levels_internal.json",
                   Catalogue({LevelJson(9001, {server.Url(prefix + "/upper.png"),
                                               server.Url(prefix + "/lower.jpg"),
                                               server.Url(prefix + "/preview.jpg")})}));

    ScriptDriver game = Start(server.Url(""));
    ASSERT_TRUE(game.IsRunning());
    // Frames run until the transfer is under way and its temporary file exists.
    auto transferring = [this] {
        for (const std::string &name : Temporaries()) {
            if (name.find(".upper_image.png.part.") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    for (int i = 0; i < 200 && !transferring(); ++i) {
        ASSERT_TRUE(game.Send("wait 0.05"));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(server.RequestCount(prefix + "/upper.png"), 1);
    ASSERT_TRUE(transferring()) << "no temporary file of the transfer; log: " << dir / "game.log";

    auto start = std::chrono::steady_clock::now();
    game.Send("quit", 10);
    EXPECT_EQ(game.Finish(10), 0) << "log: " << dir / "game.log";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8))
        << "quitting waited for the stalled transfer";
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(dir / "data/Levels/9001/upper_image.png"));
    EXPECT_FALSE(fs::exists(dir / "data/Levels/9001/upper_last_downloaded.txt"));
}

TEST_F(QuitAndStartUpTest, AStartRemovesTheStandInsAKilledRunLeftAndNothingElse) {
    fs::create_directories(dir / "data/Levels/7");
    const std::vector<std::string> strays = {".levels.json.tmp.4242.0",
                                             "Levels/7/.upper_image.png.part.4242.3",
                                             "Levels/7/.CurrentData.json.tmp.99999.12"};
    const std::vector<std::string> keepers = {"Levels/7/upper_image.png", "notes.tmp", ".hidden",
                                              "Levels/7/.upper_image.png.part.x.3"};
    for (const auto &name : strays) {
        ASSERT_TRUE(AtomicFile::Write(dir / "data" / name, "half written"));
    }
    for (const auto &name : keepers) {
        ASSERT_TRUE(AtomicFile::Write(dir / "data" / name, "keep"));
    }

    ScriptDriver game = Start("http://127.0.0.1:9"); // nothing listens: no download
    ASSERT_TRUE(game.Send("frames 1"));
    EXPECT_EQ(game.Finish(10), 0) << "log: " << dir / "game.log";
    for (const auto &name : strays) {
        EXPECT_FALSE(fs::exists(dir / "data" / name)) << name;
    }
    for (const auto &name : keepers) {
        EXPECT_TRUE(fs::exists(dir / "data" / name)) << name;
    }
}

} // namespace quit_and_start_up
