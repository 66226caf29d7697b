// Runs the real levelgen binary on the catalogues the build generated and on damaged copies of
// a built-in level, and reads the pictures back with the tool's own decoder.
#include "tools/levelgen/Picture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

fs::path BuildDir() {
    const char *dir = std::getenv("GLIMMERFOLD_BUILD_DIR");
    // Without the variable the tests expect to be started from the build folder itself.
    return dir ? fs::path(dir) : fs::current_path();
}

fs::path Levelgen() {
    return BuildDir() / "tools" / "levelgen" / "levelgen";
}

struct RunResult {
    // Real exit codes are never negative, so -1 marks a run that did not start or did not end by a
    // normal exit.
    int status = -1;
    std::string output;
};

// The arguments go to a shell as they stand, so callers quote paths first. Standard error is
// merged into the output because the tests look for messages without caring which stream carried
// them.
RunResult RunLevelgen(const std::string &args) {
    RunResult run;
    std::string command = "'" + Levelgen().string() + "' " + args + " 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    size_t n;
    // Reading to the end before pclose matters: a tool that fills the pipe would otherwise block
    // or be cut off while still writing.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

json ReadJson(const fs::path &path) {
    std::ifstream in(path);
    // A missing or malformed file makes parse throw, which fails the running test.
    return json::parse(in);
}

// Single quotes keep spaces and shell characters literal; the path itself must not contain a
// single quote.
std::string Quote(const fs::path &p) {
    return "'" + p.string() + "'";
}

// A fresh folder under the system's temporary directory, removed at the end of the test.
class TempDir {
public:
    TempDir() {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep parallel runs apart. Two objects alive in the same
        // test would share one folder, so the tests below hold one at a time, and it can be
        // created only while a test is running.
        path_ = fs::temp_directory_path() / ("levelgen_" + std::to_string(getpid()) + "_" +
                                             info->test_suite_name() + "_" + info->name());
        // Process ids are reused, so a folder left by an interrupted run may already be here.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path &Path() const { return path_; }

private:
    fs::path path_;
};

// Edges in picture pixels, with the right and bottom ones included.
struct PixelBox {
    int l, t, r, b;
};

// Catalogue points have their origin at the top centre of a 1080 pixel wide picture with y
// pointing up; pixels count from the top left with y down. The point (-400, -300) becomes pixel
// (140, 300). The extreme start values make the first point set all four edges.
PixelBox BoxOf(const json &diff) {
    PixelBox box{100000, 100000, -100000, -100000};
    for (const json &p : diff["dots"]) {
        int x = static_cast<int>(p["x"].get<double>() + 540),
            y = static_cast<int>(-p["y"].get<double>());
        box = {std::min(box.l, x), std::min(box.t, y), std::max(box.r, x), std::max(box.b, y)};
    }
    return box;
}

} // namespace

TEST(LevelgenCatalogues, BuiltInCatalogueIsFairAndComplete) {
    fs::path assets = BuildDir() / "assets";
    RunResult run = RunLevelgen("--check " + Quote(assets));
    EXPECT_EQ(run.status, 0) << run.output;
    // The leading space matters: without it "10 failed" would also match.
    EXPECT_NE(run.output.find(" 0 failed"), std::string::npos) << run.output;

    json catalogue = ReadJson(assets / "Prelevels.json");
    ASSERT_TRUE(catalogue.is_array());
    EXPECT_GE(catalogue.size(), 16u);
    std::set<int> ids;
    for (const json &level : catalogue) {
        int id = level["id"].get<int>();
        // insert reports false in second when the id is already in the set.
        EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
        for (const char *key : {"level", "upper_image_url", "lower_image_url", "preview_image_url",
                                "gold_standard", "silver_standard", "diffs_arr", "average_time"})
            EXPECT_TRUE(level.contains(key)) << "level " << id << " lacks " << key;
        EXPECT_EQ(level["diffs_arr"].size(), 5u);
        for (const char *standard : {"gold_standard", "silver_standard"})
            for (const char *count : {"max_hints", "max_mistakes"})
                EXPECT_TRUE(level[standard][count].is_number_integer()) << standard << "." << count;
        // Gold may be as strict as silver or stricter, never looser in time.
        EXPECT_LE(level["gold_standard"]["max_seconds"].get<double>(),
                  level["silver_standard"]["max_seconds"].get<double>());
        fs::path dir = assets / "pre_levels" / std::to_string(id);
        Picture preview = Picture::Load((dir / "preview_image.png").string());
        EXPECT_EQ(preview.width, 270);
        EXPECT_EQ(preview.height, 250);
    }
}

TEST(LevelgenCatalogues, DemoCatalogueIsFairMixedAndUnderTheBaseUrl) {
    fs::path demo = BuildDir() / "demo-content";
    RunResult run = RunLevelgen("--check " + Quote(demo));
    EXPECT_EQ(run.status, 0) << run.output;

    json catalogue = ReadJson(demo / "apps" / "glimmerfold" / "levels_internal.json");
    json builtin = ReadJson(BuildDir() / "assets" / "Prelevels.json");
    std::set<int> builtin_ids;
    for (const json &level : builtin)
        builtin_ids.insert(level["id"].get<int>());
    EXPECT_GE(catalogue.size(), 30u);
    std::set<std::string> extensions;
    for (const json &level : catalogue) {
        // Built-in and demo levels must have separate ids, so that an id names one level across
        // both catalogues.
        EXPECT_EQ(builtin_ids.count(level["id"].get<int>()), 0u) << "demo id reuses a built-in id";
        for (const char *key : {"upper_image_url", "lower_image_url", "preview_image_url"}) {
            std::string url = level[key].get<std::string>();
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(url.rfind("http://127.0.0.1:8080/levels/", 0), 0u) << url;
            extensions.insert(fs::path(url).extension().string());
        }
    }
    // Comparing whole sets demands that both formats occur and that no third one does.
    EXPECT_EQ(extensions, (std::set<std::string>{".jpg", ".png"}));
}

// Generates the built-in set again and compares it byte for byte with the one from the build: the
// whole catalogue, plus one picture of each kind from three different levels. A generator that
// depended on time, addresses or unordered containers could fail here.
TEST(LevelgenCatalogues, SameSeedsGiveTheSameBytes) {
    TempDir temp;
    RunResult run = RunLevelgen("--builtin " + Quote(temp.Path()));
    // The comparisons below need the generated files, so a failed run ends the test at once.
    ASSERT_EQ(run.status, 0) << run.output;
    auto bytes = [](const fs::path &p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    fs::path assets = BuildDir() / "assets";
    EXPECT_EQ(bytes(temp.Path() / "Prelevels.json"), bytes(assets / "Prelevels.json"));
    for (const char *picture : {"pre_levels/1/upper_image.png", "pre_levels/7/lower_image.png",
                                "pre_levels/16/preview_image.png"})
        EXPECT_EQ(bytes(temp.Path() / picture), bytes(assets / picture)) << picture;
}

// One built-in level copied into a catalogue of its own, then damaged in one way per case.
TEST(LevelgenCheck, FailsOnEveryKindOfUnfairLevel) {
    // Each damage function edits copies in memory, which are saved to a temporary catalogue
    // afterwards, so the build's own assets stay as they are. The expected text is a fragment of
    // the tool's report.
    struct Case {
        const char *name;
        std::function<void(json &level, Picture &upper, Picture &lower)> damage;
        const char *expected; // empty: the level must pass
    };
    // Indexes here start at 0 while the tool's messages count from 1. Catalogue y is 0 at the top
    // edge and negative below it, so y = 20 lies 20 pixels above the picture. Erasing entry 4
    // removes the last of five differences.
    const Case cases[] = {
        {"untouched copy", [](json &, Picture &, Picture &) {}, ""},
        {"change outside every polygon",
         [](json &level, Picture &, Picture &lower) {
             // A 60 x 60 magenta patch where no polygon comes within 10 pixels.
             for (int t = 0; t + 60 <= 1000; t += 20)
                 for (int l = 0; l + 60 <= 1080; l += 20) {
                     bool clear = true;
                     for (const json &d : level["diffs_arr"]) {
                         PixelBox b = BoxOf(d);
                         // For a patch at l = 100, covering columns 100 to 159, a box must start
                         // after 170 or end before 90, or be equally far away vertically. Boxes
                         // enclose their polygons, so this test is stricter than needed.
                         clear = clear &&
                                 (l + 70 < b.l || b.r + 10 < l || t + 70 < b.t || b.b + 10 < t);
                     }
                     if (!clear)
                         continue;
                     for (int y = t; y < t + 60; ++y)
                         for (int x = l; x < l + 60; ++x) {
                             std::uint8_t *p = lower.At(x, y);
                             // Only the lower picture is painted, so the two now differ at a spot
                             // that no polygon explains.
                             p[0] = 255, p[1] = 0, p[2] = 255;
                         }
                     return;
                 }
         },
         "outside the polygons"},
        {"polygon without a visible change",
         [](json &level, Picture &upper, Picture &lower) {
             // Copying the upper picture over the whole box makes both pictures equal inside the
             // third polygon, while its entry in the catalogue remains.
             PixelBox b = BoxOf(level["diffs_arr"][2]);
             // The limits keep the copy inside a 1080 x 1000 picture even if a polygon reaches
             // past its edge.
             for (int y = std::max(0, b.t); y <= std::min(999, b.b); ++y)
                 for (int x = std::max(0, b.l); x <= std::min(1079, b.r); ++x)
                     std::copy_n(upper.At(x, y), 3, lower.At(x, y));
         },
         "difference 3 has no visible change"},
        {"self-crossing polygon",
         [](json &level, Picture &, Picture &) {
             json &dots = level["diffs_arr"][1]["dots"];
             // The points stay the same and only their order changes, so the outline crosses
             // itself without leaving the picture.
             std::swap(dots[0], dots[4]);
         },
         "not a simple polygon"},
        {"point beyond the picture",
         [](json &level, Picture &, Picture &) { level["diffs_arr"][0]["dots"][0]["y"] = 20.0; },
         "outside the picture"},
        {"polygon too small to be fair",
         [](json &level, Picture &, Picture &) {
             // Shrink difference 4 around its centre to a 20 x 20 square.
             json &d = level["diffs_arr"][3];
             // The square runs from 10 below to 10 above the centre on each axis, half the 40 the
             // tool asks for.
             double cx = d["center"]["x"].get<double>(), cy = d["center"]["y"].get<double>();
             d["dots"] = json::array({{{"x", cx - 10}, {"y", cy - 10}},
                                      {{"x", cx + 10}, {"y", cy - 10}},
                                      {{"x", cx + 10}, {"y", cy + 10}},
                                      {{"x", cx - 10}, {"y", cy + 10}}});
         },
         "at least 40 x 40"},
        {"four differences", [](json &level, Picture &, Picture &) { level["diffs_arr"].erase(4); },
         "4 differences"},
    };
    fs::path source = BuildDir() / "assets";
    json original = ReadJson(source / "Prelevels.json")[0];
    std::string id = std::to_string(original["id"].get<int>());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass destroys its folder before the next one creates the same path again, so no
        // files carry over between cases.
        TempDir temp;
        fs::path dir = temp.Path() / "pre_levels" / id;
        fs::create_directories(dir);
        // A fresh copy per case keeps one kind of damage from adding to the next.
        json level = original;
        Picture upper = Picture::Load((source / "pre_levels" / id / "upper_image.png").string());
        Picture lower = Picture::Load((source / "pre_levels" / id / "lower_image.png").string());
        c.damage(level, upper, lower);
        upper.SavePng((dir / "upper_image.png").string());
        lower.SavePng((dir / "lower_image.png").string());
        // The preview is supplied unchanged so that a missing file cannot be the cause of a
        // failure.
        fs::copy_file(source / "pre_levels" / id / "preview_image.png", dir / "preview_image.png");
        std::ofstream(temp.Path() / "Prelevels.json") << json::array({level}).dump();

        RunResult run = RunLevelgen("--check " + Quote(temp.Path()));
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(run.status, 0) << run.output;
        } else {
            EXPECT_NE(run.status, 0) << run.output;
            // The status alone would accept a failure for some other reason, so the message has to
            // name the expected one.
            EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        }
        // Checked for passing levels too. The colon ends the number, so level 1 is not mistaken
        // for level 11.
        EXPECT_NE(run.output.find("level " + id + ": "), std::string::npos) << run.output;
    }
}

// JPEG is lossy, so pixels near a real difference shift a little, even outside its polygon. The
// first pass shows that this noise is accepted, the second that a true change under the same
// compression is still found.
TEST(LevelgenCheck, JpegNoiseIsToleratedButARealChangeIsNot) {
    fs::path source = BuildDir() / "assets";
    json level = ReadJson(source / "Prelevels.json")[1];
    std::string id = std::to_string(level["id"].get<int>());
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "clean");
        TempDir temp;
        // The folders mirror the path part of the picture URLs written below, which is how the
        // tool can find the files locally.
        fs::path dir = temp.Path() / "levels" / id;
        fs::create_directories(dir);
        Picture upper = Picture::Load((source / "pre_levels" / id / "upper_image.png").string());
        Picture lower = Picture::Load((source / "pre_levels" / id / "lower_image.png").string());
        // Flipping the top bit moves red by exactly 128, for example 200 to 72 or 30 to 158, and
        // leaves green and blue alone.
        if (damaged) // a faint but real 50 x 50 change in the top left corner, outside any polygon
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 50; ++x)
                    lower.At(x, y)[0] = static_cast<std::uint8_t>(lower.At(x, y)[0] ^ 0x80);
        upper.SaveJpeg((dir / "upper_image.jpg").string(), 90);
        lower.SaveJpeg((dir / "lower_image.jpg").string(), 90);
        Picture::Load((source / "pre_levels" / id / "preview_image.png").string())
            .SaveJpeg((dir / "preview_image.jpg").string(), 90);
        std::string base = "http://example.test/levels/" + id + "/";
        level["upper_image_url"] = base + "upper_image.jpg";
        level["lower_image_url"] = base + "lower_image.jpg";
        // The file on disk has no query in its name, so this URL also covers the step from a URL
        // with a query to a local file.
        level["preview_image_url"] = base + "preview_image.jpg?v=2";
        fs::create_directories(temp.Path() / "apps" / "glimmerfold");
        std::ofstream(temp.Path() / "apps" / "glimmerfold" / "levels_internal.json")
            << json::array({level}).dump();

        RunResult run = RunLevelgen("--check " + Quote(temp.Path()));
        // One line covers both passes: the tool must fail exactly when the picture was damaged.
        EXPECT_EQ(run.status != 0, damaged) << run.output;
    }
}

TEST(LevelgenCheck, RefusesPictureUrlsThatLeaveTheFolder) {
    TempDir temp;
    json level = ReadJson(BuildDir() / "assets" / "Prelevels.json")[0];
    // The dots would climb out of the temporary folder if they were joined to it as they stand.
    level["upper_image_url"] = "http://example.test/../../etc/passwd";
    fs::create_directories(temp.Path() / "apps" / "glimmerfold");
    std::ofstream(temp.Path() / "apps" / "glimmerfold" / "levels_internal.json")
        << json::array({level}).dump();
    RunResult run = RunLevelgen("--check " + Quote(temp.Path()));
    EXPECT_NE(run.status, 0);
    // No pictures are written in this test, so the run could also fail for missing files; the
    // message shows that the URL itself was refused.
    EXPECT_NE(run.output.find("leaves the catalogue folder"), std::string::npos) << run.output;
}

TEST(LevelgenCheck, MissingOrBrokenCatalogueFails) {
    TempDir temp;
    // The folder is still empty here, which covers the missing catalogue.
    EXPECT_NE(RunLevelgen("--check " + Quote(temp.Path())).status, 0);
    // This is valid JSON of the wrong shape, so parsing succeeds and the check for an array has to
    // catch it.
    std::ofstream(temp.Path() / "Prelevels.json") << "{\"not\": \"an array\"}";
    RunResult run = RunLevelgen("--check " + Quote(temp.Path()));
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("not a JSON array"), std::string::npos) << run.output;
}
