// The authoring mode of the glimmerfold binary: `--diagnostics FILE` shows the diagnostics panel
// over the menu (its labels in `dump`, drawn on a screenshot) until its close button is tapped,
// and `--check-catalogue` prints its lines and exit code without a window.
#include "tests/game/app/ScriptDriver.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the built glimmerfold program against a catalogue file whose picture URLs point at a
// loopback server. The panel test steers the game through ScriptDriver and judges it by JSON dumps
// and a screenshot, while the catalogue check reads standard output and the exit status through a
// pipe. The server has to be set up first, because its URLs are written into the catalogue before
// the program starts. The program is looked up under GLIMMERFOLD_BUILD_DIR, or under the current
// directory when that is unset.
fs::path DiagnosticsBuildDir() {
    const char *dir = std::getenv("GLIMMERFOLD_BUILD_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

// The first dumped object named `name`, or null.
json Named(const json &dump, const std::string &name) {
    for (const auto &object : dump) {
        // Every dumped object needs a "name" key: indexing a const JSON object does not cover an
        // absent one.
        if (object["name"] == name) {
            return object;
        }
    }
    return nullptr;
}

// Distinct colours inside a screen rectangle of a PNG (counted up to a few).
size_t ColoursIn(const fs::path &png, const json &rect) {
    SDL_Surface *loaded = IMG_Load(png.string().c_str());
    if (!loaded) {
        // An unreadable screenshot counts as no colours, which fails the caller's check.
        return 0;
    }
    // Four bytes per pixel, whatever the PNG's own format, let each pixel be compared as one
    // 32-bit number.
    SDL_Surface *rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::set<std::uint32_t> seen;
    int x0 = rect[0].get<int>(), y0 = rect[1].get<int>();
    // The rectangle is x, y, width, height, clipped to the picture: x 500 and width 100 on a
    // picture 540 wide end at 540, not 600.
    int x1 = std::min(rgba->w, x0 + rect[2].get<int>()),
        y1 = std::min(rgba->h, y0 + rect[3].get<int>());
    for (int y = std::max(0, y0); y < y1 && seen.size() < 8; ++y) {
        // The pitch is a row's length in bytes and may include padding, so the row offset is added
        // before the cast to pixels.
        auto *row = reinterpret_cast<const std::uint32_t *>(
            static_cast<const std::uint8_t *>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch);
        for (int x = std::max(0, x0); x < x1; ++x) {
            seen.insert(row[x]);
        }
    }
    SDL_FreeSurface(rgba);
    return seen.size();
}

// Builds a level with only an id and three URLs; `upper` also serves as the lower picture. The
// strings go in unescaped, so they must hold no quotes or backslashes.
std::string PictureLevel(int id, const std::string &upper, const std::string &preview) {
    return "{\"id\": " + std::to_string(id) + ", \"upper_image_url\": \"" + upper +
           "\", \"lower_image_url\": \"" + upper + "\", \"preview_image_url\": \"" + preview +
           "\"}";
}

TEST(DiagnosticsBinaryTest, ThePanelShowsOverTheMenuUntilItIsClosed) {
    LoopbackHttpServer server;
    server.AddFile("/picture.png", "bytes");
    server.AddStatus("/missing.png", 404);
    TempDir dir;
    fs::path catalogue = dir / "levels.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(catalogue)
        << "[" << PictureLevel(1, server.Url("/picture.png"), server.Url("/picture.png")) << ","
        << PictureLevel(2, server.Url("/picture.png"), server.Url("/missing.png")) << "]";
    ScriptDriver game(DiagnosticsBuildDir() / "game/app/glimmerfold",
                      {"--headless", "--fixed-step", "0.02", "--data-dir", (dir / "data").string(),
                       "--content-url", "http://127.0.0.1:9", "--diagnostics", catalogue.string(),
                       "--script", "-"},
                      dir / "game.log");
    ASSERT_TRUE(game.IsRunning());
    ASSERT_TRUE(game.Send("wait 2"));
    json dump = game.Dump(dir / "dump.json");
    json preview = Named(dump, "debug_previewimgValid");
    ASSERT_FALSE(preview.is_null()) << "no diagnostics panel; log: " << dir / "game.log";
    // One entry per level, counted from 0: the first preview answers, the second gets a 404.
    EXPECT_EQ(preview["text"],
              " Preview_Images urls 0 valid? True Preview_Images urls 1 valid? False");
    // If the label were missing, indexing the returned null would give another null, and the
    // comparison would fail without throwing.
    EXPECT_EQ(Named(dump, "debug_levels")["text"], "Total Levels in json file 2");
    // The count is 0 because PictureLevel writes no differences.
    EXPECT_EQ(Named(dump, "debug_diffaray")["text"], "diff in file 0");

    // The panel is drawn: its face holds more than its own colour (the labels).
    fs::path shot = dir / "panel.png";
    ASSERT_TRUE(game.Send("screenshot " + shot.string()));
    json face = Named(dump, "DiagnosticsFace");
    ASSERT_FALSE(face.is_null());
    EXPECT_GT(ColoursIn(shot, face["rect"]), 2u);

    ASSERT_TRUE(game.Send("click DiagnosticsCloseButton"));
    ASSERT_TRUE(game.Send("frames 2"));
    EXPECT_TRUE(Named(game.Dump(dir / "dump.json"), "DiagnosticsPanel").is_null());
    EXPECT_EQ(game.Finish(), 0);
}

TEST(DiagnosticsBinaryTest, CheckCataloguePrintsItsLinesAndExitCode) {
    LoopbackHttpServer server;
    server.AddFile("/picture.png", "bytes");
    TempDir dir;
    fs::path catalogue = dir / "levels.json";
    std::ofstream(catalogue) << "["
                             << PictureLevel(1, server.Url("/picture.png"),
                                             server.Url("/picture.png"))
                             << "]";
    // The quotes keep the catalogue path one shell word, and dropping stderr leaves only the
    // printed lines to match.
    std::string command = (DiagnosticsBuildDir() / "game/app/glimmerfold").string() +
                          " --check-catalogue '" + catalogue.string() + "' 2>/dev/null";
    FILE *pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // Reading to the end before pclose keeps the program from blocking on a full pipe.
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
        out.append(buffer, n);
    }
    int status = pclose(pipe);
    // All three URLs answer, but the level lacks required keys: the strict reading fails.
    EXPECT_NE(out.find("Upper_Images urls 0 valid? True\n"), std::string::npos) << out;
    // The 0 is the level's position in the array; its id is 1.
    EXPECT_NE(out.find("strict reading: FAIL [0]"), std::string::npos) << out;
    // pclose returns a wait status, not the exit code, so it has to be unpacked before comparing
    // with 1.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
}

} // namespace
