// The glimmerfold binary end to end, driven through `--script -` like a player: from the menu it
// opens the first level with `click`, reads the regions' hit shapes from `dump`, taps their
// centres, waits for the win screen and takes screenshots on the way. A fresh data directory
// opens on the first-run help, which it closes by its button first. Checked: the exit code,
// the saved CurrentData.json, the screenshots (the screen's size, more than one colour), the
// music and the found effect through `dump`'s audio field, and the `--log-events` lines of the
// level's start and finish. Run headless (offscreen software renderer) and under a private Xvfb
// with the SDL window renderer. With a catalogue served from 127.0.0.1: the grid's cells keep
// their places while downloaded levels join it at its end, and levels that could never be won
// are not listed.
#include "tests/game/app/ScriptDriver.h"
#include "tests/game/app/XvfbServer.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ServerScript.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/ContentFixtures.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int SCREEN_WIDTH = 540;
constexpr int SCREEN_HEIGHT = 1170;
// The level state tags a grid cell carries; a fresh data directory has only never-played ones.
constexpr const char *NEVER_PLAYED_TAG = "Level";

fs::path BuildDir() {
    const char *dir = std::getenv("GLIMMERFOLD_BUILD_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

fs::path Binary() {
    return BuildDir() / "game" / "app" / "glimmerfold";
}

// The first dumped object that satisfies `match`, or null.
json FindObject(const json &dump, const std::function<bool(const json &)> &match) {
    for (const auto &object : dump) {
        if (match(object)) {
            return object;
        }
    }
    return nullptr;
}

bool HasArea(const json &object, const char *key) {
    return object.contains(key) && object[key].size() == 4 && object[key][2].get<double>() > 0 &&
           object[key][3].get<double>() > 0;
}

bool PathHas(const json &object, const std::string &part) {
    return object["path"].get<std::string>().find(part) != std::string::npos;
}

std::vector<json> RegionsOf(const json &dump, const std::string &picture) {
    std::vector<json> regions;
    for (const auto &object : dump) {
        if (HasArea(object, "shape") && PathHas(object, "/" + picture + "/") &&
            object["name"].get<std::string>().rfind("Diff", 0) == 0) {
            regions.push_back(object);
        }
    }
    return regions;
}

// The `audio` field of the dumped object named `name`, or null.
json AudioOf(const json &dump, const std::string &name) {
    json object = FindObject(dump, [&](const json &o) { return o["name"] == name; });
    return object.is_null() || !object.contains("audio") ? json() : object["audio"];
}

struct Pixels {
    int width = 0;
    int height = 0;
    size_t colours = 0;
};

// The size of a PNG and how many distinct colours it has (counted up to a few).
Pixels ReadPng(const fs::path &path) {
    Pixels out;
    SDL_Surface *loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        return out;
    }
    SDL_Surface *rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        return out;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    std::set<std::uint32_t> seen;
    for (int y = 0; y < rgba->h && seen.size() < 16; y += 7) {
        auto *row = reinterpret_cast<const std::uint32_t *>(
            static_cast<const std::uint8_t *>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch);
        for (int x = 0; x < rgba->w; x += 7) {
            seen.insert(row[x]);
        }
    }
    out.colours = seen.size();
    SDL_FreeSurface(rgba);
    return out;
}

class GlimmerfoldBinaryTest : public ::testing::Test {
protected:
    // Runs frames in steps of `step` seconds until a dump has an object that `match` accepts;
    // returns it (null after `seconds`).
    json WaitForObject(ScriptDriver &game, const std::function<bool(const json &)> &match,
                       double seconds, double step = 0.25) {
        for (double waited = 0; waited <= seconds; waited += step) {
            json found = FindObject(game.Dump(dir_ / "dump.json"), match);
            if (!found.is_null()) {
                return found;
            }
            if (!game.Send("wait " + std::to_string(step))) {
                break;
            }
        }
        return nullptr;
    }

    void ExpectScreenshot(ScriptDriver &game, const std::string &name) {
        fs::path file = dir_ / name;
        ASSERT_TRUE(game.Send("screenshot " + file.string()));
        Pixels shot = ReadPng(file);
        EXPECT_EQ(shot.width, SCREEN_WIDTH) << name;
        EXPECT_EQ(shot.height, SCREEN_HEIGHT) << name;
        EXPECT_GT(shot.colours, 1u) << name << " is a single colour";
    }

    // The game's command line for a script on standard input, seed `seed`, plus `extra_args`.
    std::vector<std::string> GameArgs(const std::vector<std::string> &extra_args, unsigned seed = 7,
                                      const std::string &data = "data") {
        std::vector<std::string> args{
            "--fixed-step", "0.02", "--seed", std::to_string(seed), "--size",
            std::to_string(SCREEN_WIDTH) + "x" + std::to_string(SCREEN_HEIGHT), "--data-dir",
            (dir_ / data).string(), "--assets-dir", (BuildDir() / "assets").string(),
            // Nothing listens there: the catalogue update fails at once.
            "--content-url", "http://127.0.0.1:9", "--log-events", "--script", "-"};
        args.insert(args.end(), extra_args.begin(), extra_args.end());
        return args;
    }

    // A fresh data directory opens the menu under the first-run help: close it as a player
    // would, by tapping the centre of its close button as `dump` shows it.
    void CloseFirstRunHelp(ScriptDriver &game) {
        // The start-up scene moves on to the menu by itself.
        json close = WaitForObject(
            game,
            [](const json &o) { return o["name"] == "HelpCloseButton" && HasArea(o, "rect"); }, 20);
        ASSERT_FALSE(close.is_null()) << "no first-run help; log: " << dir_ / "game.log";
        const auto &r = close["rect"];
        ASSERT_TRUE(game.Send("tap " + std::to_string(r[0].get<double>() + r[2].get<double>() / 2) +
                              " " + std::to_string(r[1].get<double>() + r[3].get<double>() / 2)));
        json dump = game.Dump(dir_ / "dump.json");
        EXPECT_TRUE(
            FindObject(dump, [](const json &o) { return o["name"] == "HelpPanel"; }).is_null())
            << "the first-run help is still open";
    }

    // From the menu into the first level, as a player: close the first-run help, click the first
    // cell, then wait until the level's regions have hit shapes. Returns the upper picture's five
    // (else the lower's), or fewer when the level never got ready.
    std::vector<json> OpenFirstLevel(ScriptDriver &game, bool screenshot_menu) {
        CloseFirstRunHelp(game);
        json cell = WaitForObject(
            game, [](const json &o) { return o["tag"] == NEVER_PLAYED_TAG && HasArea(o, "rect"); },
            20);
        EXPECT_FALSE(cell.is_null()) << "no level cell in the menu; log: " << dir_ / "game.log";
        if (cell.is_null()) {
            return {};
        }
        if (screenshot_menu) {
            ExpectScreenshot(game, "menu.png");
        }
        // The menu is silent until a level has been entered.
        json music = AudioOf(game.Dump(dir_ / "dump.json"), "MusicPlayer");
        EXPECT_FALSE(music.is_null()) << "no music player in the dump";
        EXPECT_FALSE(music.value("playing", true)) << music;
        return EnterLevel(game, cell["name"].get<std::string>());
    }

    // Clicks the menu cell named `cell` and waits until the level's regions have hit shapes;
    // returns the upper picture's five (else the lower's), or fewer when the level never got
    // ready.
    std::vector<json> EnterLevel(ScriptDriver &game, const std::string &cell) {
        if (!game.Send("click " + cell)) {
            return {};
        }
        // Regions become tap areas half a second after the level starts.
        std::vector<json> regions;
        for (int tries = 0; tries < 40 && regions.size() < 5; ++tries) {
            json dump = game.Dump(dir_ / "dump.json");
            regions = RegionsOf(dump, "UpperImage");
            if (regions.size() < 5) {
                regions = RegionsOf(dump, "LowerImage");
            }
            if (regions.size() < 5 && !game.Send("wait 0.25")) {
                break;
            }
        }
        return regions;
    }

    // The whole road of the first level, on a game started with `extra_args` and `environment`.
    void PlayFirstLevel(std::vector<std::string> extra_args,
                        std::vector<std::string> environment = {}) {
        ASSERT_TRUE(fs::exists(Binary())) << "build the glimmerfold target first: " << Binary();
        ScriptDriver game(Binary(), GameArgs(extra_args), dir_ / "game.log", environment);
        ASSERT_TRUE(game.IsRunning());
        std::vector<json> regions = OpenFirstLevel(game, true);
        ASSERT_EQ(regions.size(), 5u) << "the level's five regions with hit shapes";
        ExpectScreenshot(game, "game.png");
        // Entering the level started the music.
        json music = AudioOf(game.Dump(dir_ / "dump.json"), "MusicPlayer");
        EXPECT_TRUE(music.value("playing", false)) << music;
        EXPECT_TRUE(music["clip"].is_string()) << music;
        for (const auto &region : regions) {
            const auto &s = region["shape"];
            double x = s[0].get<double>() + s[2].get<double>() / 2;
            double y = s[1].get<double>() + s[3].get<double>() / 2;
            ASSERT_TRUE(game.Send("tap " + std::to_string(x) + " " + std::to_string(y)));
            if (&region == &regions.front()) {
                // The find plays the found-difference effect.
                json effect = AudioOf(game.Dump(dir_ / "dump.json"), "SoundEffects");
                EXPECT_EQ(effect, json({{"clip", "found"}, {"playing", true}}));
            }
            ASSERT_TRUE(game.Send("wait 0.5"));
        }

        // The win screen follows after its delay.
        json win = WaitForObject(
            game, [](const json &o) { return o["name"] == "WinPanel" && HasArea(o, "rect"); }, 10);
        ASSERT_FALSE(win.is_null()) << "no win screen; log: " << dir_ / "game.log";
        ExpectScreenshot(game, "win.png");
        ASSERT_TRUE(game.Send("quit"));
        EXPECT_EQ(game.Finish(), 0) << "log: " << dir_ / "game.log";

        // The saved state of the won level.
        std::vector<fs::path> saved;
        if (fs::exists(dir_ / "data" / "Levels")) {
            for (const auto &entry : fs::recursive_directory_iterator(dir_ / "data" / "Levels")) {
                if (entry.path().filename() == "CurrentData.json") {
                    saved.push_back(entry.path());
                }
            }
        }
        ASSERT_EQ(saved.size(), 1u) << "one level played, one saved state";
        std::ifstream in(saved[0]);
        json state = json::parse(in, nullptr, false);
        EXPECT_EQ(state["current_diffrences"], 0);
        EXPECT_EQ(state["current_mistakes_made"], 0);
        EXPECT_EQ(state["levelTag"], "Complete");
        EXPECT_EQ(state["diff_index"], json::array({true, true, true, true, true}));

        // The event log: the level starts, five finds, then it finishes.
        const auto &events = game.Events();
        auto started = std::find(events.begin(), events.end(), "OnLevel_Screen_Started");
        auto finished = std::find(events.begin(), events.end(), "OnLevel_Screen_Finished");
        ASSERT_NE(started, events.end());
        ASSERT_NE(finished, events.end());
        EXPECT_LT(started, finished);
        EXPECT_EQ(std::count(started, finished, "Onfounddiffernece"), 5);
        EXPECT_EQ(std::count(events.begin(), events.end(), "Onmissclick"), 0);
        EXPECT_TRUE(game.OtherLines().empty())
            << "stdout carries only events and acknowledgements: " << game.OtherLines().front();
    }

    // Opens the first level on a fresh game with `seed`, asks for a hint and returns the path of
    // the region that shows the effect (empty when none did).
    std::string HintedRegion(unsigned seed, int run) {
        std::string data = "data-" + std::to_string(seed) + "-" + std::to_string(run);
        ScriptDriver game(Binary(), GameArgs({"--headless"}, seed, data), dir_ / "game.log");
        if (OpenFirstLevel(game, false).size() != 5 || !game.Send("click HintButton")) {
            return "";
        }
        json effect = WaitForObject(
            game, [](const json &o) { return o["name"] == "HintEffect"; }, 2, 0.05);
        if (effect.is_null()) {
            return "";
        }
        std::string path = effect["path"].get<std::string>();
        return path.substr(0, path.rfind('/'));
    }

    TempDir dir_;
};

TEST_F(GlimmerfoldBinaryTest, HeadlessScriptWinsTheFirstLevelFromTheMenu) {
    PlayFirstLevel({"--headless"});
}

TEST_F(GlimmerfoldBinaryTest, SameScriptInARealWindowUnderXvfb) {
    XvfbServer x(1280, 1400);
    if (!x.IsRunning()) {
        GTEST_SKIP() << "no X server for the window test: " << x.Error();
    }
    // No sound card in a test box: SDL's dummy audio driver keeps the mixer path running. The X
    // and GL client libraries keep allocations until exit, which a sanitizer build would report
    // as leaks of ours; the headless run above keeps leak checking on for the game itself.
    PlayFirstLevel(
        {}, {"DISPLAY=" + x.Display(), "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
}

TEST_F(GlimmerfoldBinaryTest, WithoutASoundDeviceTheWindowRunsSilentAndPlays) {
    XvfbServer x(1280, 1400);
    if (!x.IsRunning()) {
        GTEST_SKIP() << "no X server for the window test: " << x.Error();
    }
    // An audio driver that does not exist: the mixer cannot open, the game goes on without sound.
    ScriptDriver game(Binary(), GameArgs({}), dir_ / "game.log",
                      {"DISPLAY=" + x.Display(), "SDL_AUDIODRIVER=no_such_driver",
                       "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(game.IsRunning());
    EXPECT_EQ(OpenFirstLevel(game, false).size(), 5u) << "log: " << dir_ / "game.log";
    ASSERT_TRUE(game.Send("quit"));
    EXPECT_EQ(game.Finish(), 0);
    std::ifstream log(dir_ / "game.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("no audio"), std::string::npos) << "the missing device is logged";
}

// The window opens its sound card once the menu's first whole frame is on screen, not before
// (with no sound card, the one "no audio" line tells when it tried).
TEST_F(GlimmerfoldBinaryTest, TheSoundCardOpensRightAfterTheFirstMenuFrame) {
    ScriptDriver game(Binary(), GameArgs({}), dir_ / "game.log",
                      {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=no_such_driver"});
    ASSERT_TRUE(game.IsRunning());
    auto log = [&] {
        std::ifstream in(dir_ / "game.log");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    ASSERT_TRUE(game.Send("wait-menu"));
    EXPECT_EQ(log().find("no audio"), std::string::npos) << "opened before the menu showed";
    ASSERT_TRUE(game.Send("frames 3"));
    EXPECT_NE(log().find("no audio"), std::string::npos) << "never opened";
    ASSERT_TRUE(game.Send("quit"));
    EXPECT_EQ(game.Finish(), 0);
}

// In real time the network waits until the menu's first whole frame is on screen: no request
// reaches the content server before it, the remote configuration is fetched right after it.
TEST_F(GlimmerfoldBinaryTest, InRealTimeTheFirstRequestComesAfterTheFirstMenuFrame) {
    LoopbackHttpServer server;
    const std::string config = "/apps/glimmerfold/remote_config.json";
    server.AddFile(config, "{}", "application/json");
    ScriptDriver game(Binary(),
                      {"--headless", "--data-dir", (dir_ / "data").string(), "--assets-dir",
                       (BuildDir() / "assets").string(), "--content-url", server.Url(""),
                       "--script", "-"},
                      dir_ / "game.log");
    ASSERT_TRUE(game.IsRunning());
    ASSERT_TRUE(game.Send("wait-menu"));
    EXPECT_EQ(server.RequestCount(config), 0) << "fetched before the menu showed";
    for (int i = 0; i < 40 && server.RequestCount(config) == 0; ++i) {
        ASSERT_TRUE(game.Send("wait 0.05"));
    }
    EXPECT_EQ(server.RequestCount(config), 1);
    ASSERT_TRUE(game.Send("quit"));
    EXPECT_EQ(game.Finish(), 0);
}

TEST_F(GlimmerfoldBinaryTest, TheSeedRepeatsWhichDifferenceAHintShows) {
    std::string first = HintedRegion(7, 1);
    ASSERT_FALSE(first.empty()) << "no hint effect appeared; log: " << dir_ / "game.log";
    // Unseeded, three runs agree by chance one time in 25.
    EXPECT_EQ(HintedRegion(7, 2), first);
    EXPECT_EQ(HintedRegion(7, 3), first);
}

// Offline, at the first start and with a level completed in an earlier run: once the built-in
// levels are listed the label counts what is left and the tabs answer taps (they stayed dead for
// the whole run when no catalogue text came).
TEST_F(GlimmerfoldBinaryTest, AnOfflineStartHasLiveTabsAndTheLevelsRemaining) {
    {
        // The very first start, offline: every built-in level remains.
        ScriptDriver first(Binary(), GameArgs({"--headless"}, 7, "fresh"), dir_ / "fresh.log");
        ASSERT_TRUE(first.IsRunning());
        EXPECT_FALSE(
            WaitForObject(
                first, [](const json &o) { return o.value("text", "") == "Levels remaining: 16"; },
                10)
                .is_null())
            << "log: " << dir_ / "fresh.log";
        ASSERT_TRUE(first.Send("quit"));
        EXPECT_EQ(first.Finish(), 0);
    }
    // A later start, offline, after a level was completed.
    fs::create_directories(dir_ / "data" / "Levels" / "1");
    std::ofstream(dir_ / "data" / "Levels" / "1" / "CurrentData.json")
        << R"({"current_diffrences":0,"current_hint_use":0,"current_mistakes_made":0,)"
        << R"("current_seconds":20.5,"isfirst_time":false,"diff_index":[true,true,true,true,)"
        << R"(true],"levelTag":"Complete","medal_index":3,"current_magglass":0})";
    ScriptDriver game(Binary(), GameArgs({"--headless"}), dir_ / "game.log");
    ASSERT_TRUE(game.IsRunning());
    json label = WaitForObject(
        game, [](const json &o) { return o.value("text", "") == "Levels remaining: 15"; }, 10);
    ASSERT_FALSE(label.is_null()) << "no levels-remaining count; log: " << dir_ / "game.log";
    // A first-run help over the menu is closed as a player would.
    if (!FindObject(game.Dump(dir_ / "dump.json"), [](const json &o) {
             return o["name"] == "HelpCloseButton";
         }).is_null()) {
        ASSERT_TRUE(game.Send("click HelpCloseButton"));
    }
    auto shown_cells = [&] {
        std::vector<std::string> tags;
        for (const auto &o : game.Dump(dir_ / "dump.json")) {
            if (o["name"] == "LevelCell") {
                tags.push_back(o["tag"].get<std::string>());
            }
        }
        return tags;
    };
    EXPECT_EQ(shown_cells().size(), 16u);
    ASSERT_TRUE(game.Send("click CompletedTab"));
    ASSERT_TRUE(game.Send("wait 0.3"));
    EXPECT_EQ(shown_cells(), std::vector<std::string>{"Complete"});
    ASSERT_TRUE(game.Send("click AllTab"));
    ASSERT_TRUE(game.Send("wait 0.3"));
    EXPECT_EQ(shown_cells().size(), 16u);
    ASSERT_TRUE(game.Send("quit"));
    EXPECT_EQ(game.Finish(), 0);
}

// The source tree: four folders above this file (tests/game/app/).
fs::path SourceDir() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

// True when something accepts connections on 127.0.0.1:port.
bool PortAnswers(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    bool answers = connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

size_t LevelsIn(const fs::path &catalogue) {
    std::ifstream in(catalogue);
    return json::parse(in, nullptr, false).size();
}

// ./run's server part, without a display: scripts/serve-demo serves the demo catalogue on a free
// loopback port, the game pointed at it lists the built-in levels and then every demo level, with
// the list ready and the count shown; stopping the script stops the server.
TEST_F(GlimmerfoldBinaryTest, TheDemoServerOfRunGivesTheGameEveryDemoLevel) {
    fs::path demo = BuildDir() / "demo-content";
    ASSERT_TRUE(fs::exists(demo / "apps/glimmerfold/levels_internal.json")) << demo;
    const size_t built_in = LevelsIn(BuildDir() / "assets/Prelevels.json");
    const size_t total = built_in + LevelsIn(demo / "apps/glimmerfold/levels_internal.json");
    ASSERT_GT(total, built_in);

    ServerScript server(SourceDir() / "scripts/serve-demo", {demo.string()});
    const std::string prefix = "http://127.0.0.1:";
    ASSERT_EQ(server.Url().rfind(prefix, 0), 0u) << "serve-demo printed '" << server.Url() << "'";
    const int port = std::stoi(server.Url().substr(prefix.size()));

    ScriptDriver game(Binary(), GameArgs({"--headless", "--content-url", server.Url()}),
                      dir_ / "game.log");
    ASSERT_TRUE(game.IsRunning());
    const std::string count = "Levels remaining: " + std::to_string(total);
    json label = WaitForObject(
        game, [&](const json &o) { return o.value("text", "") == count; }, 3000, 10);
    ASSERT_FALSE(label.is_null()) << "never showed '" << count << "'; log: " << dir_ / "game.log";
    std::vector<std::string> numbers;
    for (const auto &o : game.Dump(dir_ / "dump.json")) {
        if (o["name"] == "Number" && PathHas(o, "/LevelCell/")) {
            numbers.push_back(o.value("text", ""));
        }
    }
    ASSERT_EQ(numbers.size(), total);
    EXPECT_EQ(numbers.back(), std::to_string(total));
    ASSERT_TRUE(game.Send("quit"));
    EXPECT_EQ(game.Finish(), 0);

    EXPECT_TRUE(PortAnswers(port));
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_FALSE(PortAnswers(port)) << "the server outlived its script";
}

// `wait-menu` answers on the menu's first whole frame: every built-in level's cell is on screen
// with its number (the numbers come one frame after the menu scene's activation).
TEST_F(GlimmerfoldBinaryTest, WaitMenuAnswersOnceTheMenuShowsEveryBuiltInCellWithItsNumber) {
    std::ifstream catalogue(BuildDir() / "assets" / "Prelevels.json");
    const size_t built_in = json::parse(catalogue).size();
    ASSERT_GT(built_in, 0u);
    ScriptDriver game(Binary(), GameArgs({"--headless"}), dir_ / "game.log");
    ASSERT_TRUE(game.IsRunning());
    ASSERT_TRUE(game.Send("wait-menu"));
    size_t cells = 0, numbered = 0;
    for (const auto &object : game.Dump(dir_ / "dump.json")) {
        std::string path = object.value("path", "");
        cells += object["name"] == "LevelCell" && HasArea(object, "rect");
        numbered += object["name"] == "Number" && path.find("LevelCell") != std::string::npos &&
                    !object.value("text", "").empty();
    }
    EXPECT_EQ(cells, built_in);
    EXPECT_EQ(numbered, built_in);
    ExpectScreenshot(game, "menu.png");
    ASSERT_TRUE(game.Send("quit"));
    EXPECT_EQ(game.Finish(), 0);
}

TEST_F(GlimmerfoldBinaryTest, HelpListsEveryOptionAndScriptCommand) {
    ScriptDriver game(Binary(), {"--help"}, dir_ / "help.log");
    ASSERT_TRUE(game.IsRunning());
    EXPECT_EQ(game.Finish(), 0);
    std::string help;
    for (const auto &line : game.OtherLines()) {
        help += line + "\n";
    }
    for (const char *word :
         {"--data-dir", "--assets-dir", "--content-url", "--size",     "--safe-area",
          "--headless", "--fixed-step", "--seed",        "--script",   "--log-events",
          "wait",       "frames",       "tap",           "down",       "move",
          "up",         "pinch",        "click",         "screenshot", "dump",
          "quit",       "wait-menu"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

// The cell numbers on screen with their rectangles, from one dump.
std::map<int, json> CellNumbers(const json &dump) {
    std::map<int, json> cells;
    for (const auto &object : dump) {
        const std::string path = object["path"].get<std::string>();
        // A cell shows its number from its first frame on.
        const std::string text = object.value("text", "");
        if (!text.empty() && path.size() > 17 &&
            path.compare(path.size() - 17, 17, "/LevelCell/Number") == 0) {
            cells[std::stoi(text)] = object["rect"];
        }
    }
    return cells;
}

std::string Patched(std::string text, const std::string &from, const std::string &to) {
    size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(GlimmerfoldBinaryTest, DownloadedLevelsJoinTheGridAtItsEndAndUnwinnableOnesStayOut) {
    namespace cf = content_fixtures;
    LoopbackHttpServer server;
    auto serve = [&server](int id) {
        std::string prefix = "/levels/" + std::to_string(id);
        server.AddFile(prefix + "/upper.png", cf::PngBytes(12, 10, id), "image/png");
        server.AddFile(prefix + "/lower.jpg", cf::JpegBytes(12, 10, id), "image/jpeg");
        server.AddFile(prefix + "/preview.jpg", cf::JpegBytes(6, 6, id), "image/jpeg");
        return cf::LevelUrls{server.Url(prefix + "/upper.png"), server.Url(prefix + "/lower.jpg"),
                             server.Url(prefix + "/preview.jpg")};
    };
    // Difference 0 of a fixture level has the dots (-400,-80) (-380,-130) (-360,-80).
    const std::string first_dot = R"({"x":-400,"y":-80})";
    const std::string second_dot = R"({"x":-380,"y":-130})";
    const std::vector<std::string> unwinnable = {
        cf::LevelJson(601, serve(601), 0, 6),
        Patched(cf::LevelJson(602, serve(602)), second_dot, R"({"x":-380,"y":-80})"),
        Patched(Patched(cf::LevelJson(603, serve(603)), second_dot, first_dot),
                R"({"x":-360,"y":-80})", first_dot),
        Patched(cf::LevelJson(604, serve(604)), first_dot, R"({"x":1e39,"y":-80})"),
        Patched(cf::LevelJson(605, serve(605)), first_dot, R"({"x":900000,"y":-80})"),
    };
    std::vector<std::string> objects;
    const int winnable = 10;
    for (int i = 0; i < winnable; ++i) {
        objects.push_back(cf::LevelJson(501 + i, serve(501 + i)));
        if (i % 2 == 0) {
            objects.push_back(unwinnable[static_cast<size_t>(i / 2)]);
        }
    }
    server.AddFile("/apps/glimmerfold/levels_internal.json", cf::Catalogue(objects),
                   "application/json");
    std::ifstream prelevels(BuildDir() / "assets" / "Prelevels.json");
    const size_t built_in = json::parse(prelevels, nullptr, false).size();
    ASSERT_GT(built_in, 0u);
    const size_t expected = built_in + static_cast<size_t>(winnable);

    ScriptDriver game(Binary(), GameArgs({"--headless", "--content-url", server.Url("")}),
                      dir_ / "game.log");
    ASSERT_TRUE(game.IsRunning());
    // Frame by frame from the start: a cell, once shown, never moves; a new one comes after all.
    std::map<int, json> seen;
    int settled_frames = 0;
    for (int frame = 0; frame < 3000 && settled_frames < 30; ++frame) {
        std::map<int, json> cells = CellNumbers(game.Dump(dir_ / "dump.json"));
        for (const auto &[number, rect] : cells) {
            auto known = seen.find(number);
            if (known == seen.end()) {
                EXPECT_TRUE(seen.empty() || number > seen.rbegin()->first)
                    << "cell " << number << " appeared before cell " << seen.rbegin()->first;
                seen[number] = rect;
            } else {
                ASSERT_EQ(rect, known->second) << "cell " << number << " moved at frame " << frame;
            }
        }
        settled_frames = seen.size() >= expected ? settled_frames + 1 : 0;
        ASSERT_TRUE(game.Send("frames 1"));
    }
    EXPECT_EQ(seen.size(), expected) << "log: " << dir_ / "game.log";
    for (int id = 601; id <= 605; ++id) {
        EXPECT_EQ(server.RequestCount("/levels/" + std::to_string(id) + "/upper.png"), 0) << id;
    }
    ASSERT_TRUE(game.Send("quit"));
    EXPECT_EQ(game.Finish(), 0) << std::ifstream(dir_ / "game.log").rdbuf();
}

// A saved state written by someone else: what the player meets when the level opens.
struct SavedStateCase {
    const char *name;
    std::string file;        // CurrentData.json of the first built-in level
    const char *cell_tag;    // the first cell's tag in the menu
    const char *found_text;  // the found status line in the level
    bool win_and_check_time; // win the level and check its time on the win screen
};

class SavedStateBinaryTest : public GlimmerfoldBinaryTest,
                             public ::testing::WithParamInterface<SavedStateCase> {};

std::string SavedState(const std::string &remaining, const std::string &flags,
                       const std::string &tag, const std::string &seconds = "41.5",
                       const std::string &hints = "1") {
    return R"({"current_diffrences":)" + remaining + R"(,"current_hint_use":)" + hints +
           R"(,"current_mistakes_made":2,"current_seconds":)" + seconds +
           R"(,"isfirst_time":false,"diff_index":)" + flags + R"(,"levelTag":")" + tag +
           R"(","medal_index":0,"current_magglass":0})";
}

const char *NONE_FOUND = "[false,false,false,false,false]";
const char *TWO_FOUND = "[true,false,false,true,false]";

INSTANTIATE_TEST_SUITE_P(
    Files, SavedStateBinaryTest,
    ::testing::Values(
        SavedStateCase{"NoneRemainingNoneFound", SavedState("0", NONE_FOUND, "Unsolved"),
                       "Unsolved", "Differences found 0 of 5", false},
        SavedStateCase{"SevenRemainingTwoFound", SavedState("7", TWO_FOUND, "Unsolved"), "Unsolved",
                       "Differences found 2 of 5", false},
        SavedStateCase{"RemainingAtThe32BitEdge", SavedState("-2147483648", NONE_FOUND, "Unsolved"),
                       "Unsolved", "Differences found 0 of 5", false},
        SavedStateCase{"HintsAtThe32BitEdge",
                       SavedState("3", TWO_FOUND, "Unsolved", "41.5", "2147483647"), "Unsolved",
                       "Differences found 2 of 5", false},
        SavedStateCase{"NegativeSeconds", SavedState("3", TWO_FOUND, "Unsolved", "-497.3"),
                       "Unsolved", "Differences found 2 of 5", true},
        // Cannot be reconciled: the cell stays as never played and the level starts afresh.
        SavedStateCase{"CompleteWithTwoFound", SavedState("0", TWO_FOUND, "Complete"),
                       NEVER_PLAYED_TAG, "Differences found 0 of 5", false}),
    [](const ::testing::TestParamInfo<SavedStateCase> &param_info) {
        return param_info.param.name;
    });

TEST_P(SavedStateBinaryTest, ALevelOpensOnlyWhatItsSavedStateCanMean) {
    const SavedStateCase &c = GetParam();
    std::ifstream prelevels(BuildDir() / "assets" / "Prelevels.json");
    json built_in = json::parse(prelevels, nullptr, false);
    ASSERT_TRUE(built_in.is_array() && !built_in.empty());
    fs::path folder = dir_ / "data" / "Levels" / std::to_string(built_in[0]["id"].get<int>());
    fs::create_directories(folder);
    std::ofstream(folder / "CurrentData.json") << c.file;

    ScriptDriver game(Binary(), GameArgs({"--headless"}), dir_ / "game.log");
    ASSERT_TRUE(game.IsRunning());
    CloseFirstRunHelp(game);
    json first_cell = FindObject(game.Dump(dir_ / "dump.json"),
                                 [](const json &o) { return o["name"] == "LevelCell"; });
    ASSERT_FALSE(first_cell.is_null());
    EXPECT_EQ(first_cell["tag"], c.cell_tag);

    std::vector<json> regions = EnterLevel(game, "LevelCell");
    ASSERT_EQ(regions.size(), 5u) << "log: " << dir_ / "game.log";
    ASSERT_TRUE(game.Send("click HintButton"));
    ASSERT_TRUE(game.Send("wait 1.5"));
    json dump = game.Dump(dir_ / "dump.json");
    EXPECT_TRUE(FindObject(dump, [](const json &o) { return o["name"] == "WinPanel"; }).is_null())
        << "won before any find";
    ASSERT_TRUE(game.Send("click FoundStrip"));
    json status = FindObject(game.Dump(dir_ / "dump.json"),
                             [](const json &o) { return o["name"] == "StatusText"; });
    ASSERT_FALSE(status.is_null());
    EXPECT_EQ(status.value("text", ""), c.found_text);

    if (c.win_and_check_time) {
        ASSERT_TRUE(game.Send("wait 2"));
        for (const auto &region : regions) {
            const auto &r = region["shape"];
            ASSERT_TRUE(
                game.Send("tap " + std::to_string(r[0].get<double>() + r[2].get<double>() / 2) +
                          " " + std::to_string(r[1].get<double>() + r[3].get<double>() / 2)));
            ASSERT_TRUE(game.Send("wait 0.5"));
        }
        json time = WaitForObject(
            game, [](const json &o) { return o["name"] == "TimeText" && HasArea(o, "rect"); }, 10);
        ASSERT_FALSE(time.is_null()) << "no win screen; log: " << dir_ / "game.log";
        const std::string shown = time.value("text", "");
        EXPECT_EQ(shown.find('-'), std::string::npos) << shown;
        EXPECT_EQ(shown.rfind("00:", 0), 0u) << shown << ": counted from 0, not from -497 s";
    }
    ASSERT_TRUE(game.Send("quit"));
    EXPECT_EQ(game.Finish(), 0) << "log: " << dir_ / "game.log";
}

} // namespace

namespace {

// Taps the centre of a dumped object's rectangle.
bool TapCentreOf(ScriptDriver &game, const json &object) {
    const auto &r = object["rect"];
    return game.Send("tap " + std::to_string(r[0].get<double>() + r[2].get<double>() / 2) + " " +
                     std::to_string(r[1].get<double>() + r[3].get<double>() / 2));
}

class RatePromptBinaryTest : public GlimmerfoldBinaryTest {
protected:
    // Waits for the active object named `name` and taps it; false when it never came.
    bool TapNamed(ScriptDriver &game, const std::string &name, double seconds = 5) {
        json object = WaitForObject(
            game, [&](const json &o) { return o["name"] == name && HasArea(o, "rect"); }, seconds,
            0.1);
        return !object.is_null() && TapCentreOf(game, object);
    }
    bool OnScreen(ScriptDriver &game, const std::string &name) {
        return !FindObject(game.Dump(dir_ / "dump.json"), [&](const json &o) {
                    return o["name"] == name;
                }).is_null();
    }
};

} // namespace

TEST_F(RatePromptBinaryTest, ARemoteFirstTimeShowOfOneOpensThePromptOnTheFirstWinScreen) {
    LoopbackHttpServer server;
    server.AddFile("/apps/glimmerfold/remote_config.json", R"({"RateUsFirstTimeShow": 1})",
                   "application/json");
    ScriptDriver game(Binary(), GameArgs({"--headless", "--content-url", server.Url("")}),
                      dir_ / "game.log");
    ASSERT_TRUE(game.IsRunning());
    std::vector<json> regions = OpenFirstLevel(game, false);
    ASSERT_EQ(regions.size(), 5u);
    for (const auto &region : regions) {
        const auto &s = region["shape"];
        ASSERT_TRUE(game.Send("tap " + std::to_string(s[0].get<double>() + s[2].get<double>() / 2) +
                              " " + std::to_string(s[1].get<double>() + s[3].get<double>() / 2)));
        ASSERT_TRUE(game.Send("wait 0.5"));
    }

    // The win screen comes with the prompt above it, five large stars on its in-app stage.
    json prompt = WaitForObject(
        game, [](const json &o) { return o["name"] == "RateUsPopUp" && HasArea(o, "rect"); }, 10);
    ASSERT_FALSE(prompt.is_null()) << "no rate prompt; log: " << dir_ / "game.log";
    EXPECT_TRUE(OnScreen(game, "WinPanel"));
    ExpectScreenshot(game, "prompt.png");

    // Three stars: thanked, then closed by its own button.
    ASSERT_TRUE(TapNamed(game, "Star3"));
    ASSERT_TRUE(TapNamed(game, "RateButton"));
    ASSERT_TRUE(TapNamed(game, "ThankYouOkButton"));
    ASSERT_TRUE(game.Send("wait 3"));
    EXPECT_FALSE(OnScreen(game, "RateUsPopUp"));
    const auto &events = game.Events();
    auto shown = std::find(events.begin(), events.end(), "OnRateUs_Pop_Shown");
    ASSERT_NE(shown, events.end());
    EXPECT_NE(std::find(shown, events.end(), "OnRateUs_Pop_3_Star"), events.end());

    // The win screen's buttons take taps again, and the prompt never comes back.
    ASSERT_TRUE(TapNamed(game, "BackButton"));
    ASSERT_TRUE(game.Send("wait 2"));
    EXPECT_FALSE(OnScreen(game, "RateUsPopUp"));
    EXPECT_FALSE(OnScreen(game, "WinPanel"));
    ASSERT_TRUE(game.Send("quit"));
    EXPECT_EQ(game.Finish(), 0) << "log: " << dir_ / "game.log";
    EXPECT_EQ(server.RequestCount("/apps/glimmerfold/remote_config.json"), 1);
}
