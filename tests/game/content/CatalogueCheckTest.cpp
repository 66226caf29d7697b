// The authors' catalogue check (--check-catalogue) against a loopback server: the panel's lines
// for a fair level, the faults that fail it (unreadable source, loose and strict reading,
// an unanswered URL), and hostile catalogues: pictures that are not pictures, a 10,000-point
// outline, URLs with "../", 100,000 levels. The pictures go to a temporary folder that is gone
// afterwards, and nothing is written anywhere else.
#include "game/content/CatalogueCheck.h"
#include "engine/backend/headless/OffscreenScreen.h"
#include "engine/io/AtomicFile.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int WIDTH = 400;
constexpr int HEIGHT = 300;
constexpr int SQUARE = 60;

// Left edge (picture pixels) of difference i's square; all squares span rows 100..160.
int SquareLeft(int i) {
    // The squares start at 20, 95, 170, 245 and 320. Each is 60 wide, so 15 pixels separate
    // neighbours and the last ends at 380, inside the 400-pixel picture.
    return 20 + i * 75;
}

// A grey picture; with `changed`, a black 40 x 40 patch inside each of the five squares.
std::string PictureBytes(const fs::path &folder, bool changed) {
    Texture picture;
    picture.width = WIDTH;
    picture.height = HEIGHT;
    // All four channels get 160, alpha included. The patches below change only red, green and
    // blue, so the two pictures differ in colour alone.
    picture.rgba.assign(static_cast<size_t>(WIDTH) * HEIGHT * 4, 160);
    for (int i = 0; changed && i < 5; ++i) {
        for (int y = 110; y < 150; ++y) {
            // The patch is inset by 10 pixels on each side of its square. For i = 0 it covers
            // columns 30 to 69 and rows 110 to 149, which gives the 1600 visible pixels that the
            // passing test expects for each difference.
            for (int x = SquareLeft(i) + 10; x < SquareLeft(i) + 50; ++x) {
                std::uint8_t *p = &picture.rgba[(static_cast<size_t>(y) * WIDTH + x) * 4];
                p[0] = p[1] = p[2] = 0;
            }
        }
    }
    // The name depends only on `changed`, so a second unchanged picture overwrites upper.png.
    // However often this is called, the folder holds at most these two pictures.
    fs::path file = folder / (changed ? "lower.png" : "upper.png");
    std::string error;
    EXPECT_TRUE(SavePng(picture, file.string(), error)) << error;
    return *AtomicFile::Read(file);
}

// The five square outlines in the outline frame (x from the middle, y up), `extra` more points
// on the first one's bottom edge.
std::string Differences(int extra = 0) {
    std::string diffs;
    for (int i = 0; i < 5; ++i) {
        // Only x is shifted to the middle; y is the row number negated. For i = 0, l = 20 - 200 =
        // -180 and r = -120, while y runs from -100 to -160 for rows 100 to 160.
        double l = SquareLeft(i) - WIDTH / 2.0, r = l + SQUARE;
        std::string dots = "{\"x\":" + std::to_string(l) +
                           ",\"y\":-100},{\"x\":" + std::to_string(r) + ",\"y\":-100}";
        // The extra points all repeat the corner (r, -100), so the outline keeps its shape and
        // only its point count grows: 10,000 extras give 10,004 points. The other four outlines
        // keep their four corners.
        for (int e = 0; i == 0 && e < extra; ++e) {
            dots += ",{\"x\":" + std::to_string(r) + ",\"y\":-100}";
        }
        dots += ",{\"x\":" + std::to_string(r) + ",\"y\":-160},{\"x\":" + std::to_string(l) +
                ",\"y\":-160}";
        // The centre is the middle of the 60-pixel square: l + 30 across and -130 down.
        diffs += std::string(i ? "," : "") + "{\"center\":{\"x\":" + std::to_string(l + 30) +
                 ",\"y\":-130},\"dots\":[" + dots + "]}";
    }
    return "[" + diffs + "]";
}

// The strings are pasted in without JSON escaping, so the URLs must hold no quotes or backslashes,
// and `diffs` must already be JSON text. A caller can pass a broken array there to test one fault
// while the rest of the level stays well formed.
std::string Level(int id, const std::string &upper, const std::string &lower,
                  const std::string &preview, const std::string &diffs = Differences()) {
    return "{\"id\":" + std::to_string(id) + ",\"level\":1,\"upper_image_url\":\"" + upper +
           "\",\"lower_image_url\":\"" + lower + "\",\"preview_image_url\":\"" + preview +
           "\",\"gold_standard\":{\"max_hints\":0,\"max_mistakes\":1,\"max_seconds\":60}," +
           "\"silver_standard\":{\"max_hints\":1,\"max_mistakes\":3,\"max_seconds\":120}," +
           "\"diffs_arr\":" + diffs + "}";
}

class CatalogueCheckTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so both temporary folders exist before
    // TMPDIR is redirected into one of them. The pictures go to the other folder, so that
    // TemporaryFolderIsEmpty() sees only what the check leaves behind.
    CatalogueCheckTest() {
        // The check's temporary folder goes under this test's own folder.
        const char *tmp = std::getenv("TMPDIR");
        old_tmpdir_ = tmp ? tmp : "";
        setenv("TMPDIR", temp.Path().c_str(), 1);
        server.AddFile("/upper.png", PictureBytes(picture_dir.Path(), false));
        server.AddFile("/lower.png", PictureBytes(picture_dir.Path(), true));
        server.AddFile("/preview.png", PictureBytes(picture_dir.Path(), false));
        server.AddFile("/text.png", "this is no picture");
    }
    ~CatalogueCheckTest() override {
        // An unset TMPDIR and an empty one are both remembered as "", so both end up unset here.
        if (old_tmpdir_.empty()) {
            unsetenv("TMPDIR");
        } else {
            setenv("TMPDIR", old_tmpdir_.c_str(), 1);
        }
    }

    // Serves `catalogue`, runs the check on its URL and keeps the output.
    int Check(const std::string &catalogue, bool pictures = true) {
        server.AddFile("/levels.json", catalogue, "application/json");
        return CheckSource(server.Url("/levels.json"), pictures);
    }
    // Each run replaces `output`, so Printed() speaks only of the latest one. Tests that call
    // CatalogueCheck::Run directly leave it untouched.
    int CheckSource(const std::string &file_or_url, bool pictures) {
        std::ostringstream out;
        int status = CatalogueCheck::Run(file_or_url, pictures, out);
        output = out.str();
        return status;
    }
    bool Printed(const std::string &line) const {
        // The newline put in front of both strings ties the match to the start of a line, the
        // first line included. The end stays open: "level 5: ok" also matches a longer line,
        // unless the caller ends the text with a newline.
        return ("\n" + output).find("\n" + line) != std::string::npos;
    }
    bool TemporaryFolderIsEmpty() const { return fs::is_empty(temp.Path()); }

    LoopbackHttpServer server;
    TempDir temp;
    TempDir picture_dir;
    std::string output;

private:
    std::string old_tmpdir_;
};

TEST_F(CatalogueCheckTest, AFairLevelPassesWithThePanelsLines) {
    EXPECT_EQ(Check("[" +
                    Level(5, server.Url("/upper.png"), server.Url("/lower.png"),
                          server.Url("/preview.png?v=2")) +
                    "]"),
              0)
        << output;
    // Each line is looked up by itself, so their order in the output is not tested. The URL lines
    // count levels from 0, while the "in file" lines give totals.
    for (const char *line :
         {"Total Levels in json file 1\n", "Upper_Images urls 0 valid? True\n",
          "Lower_Images urls 0 valid? True\n", "Preview_Images urls 0 valid? True\n",
          "diff in file 1\n", "gold in file 1\n", "id in file 1\n", "level in file 1\n",
          "silver in file 1\n", "imageUp_urls in file 1\n", "imageLower_urls in file 1\n",
          "imagePreview_urls in file 1\n", "strict reading: ok\n",
          "level 5: ok (400x300, preview 400x300, visible pixels 1600 1600 1600 1600 1600)\n",
          "catalogue: ok\n"}) {
        EXPECT_TRUE(Printed(line)) << line << output;
    }
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(CatalogueCheckTest, EachFaultFailsWithItsReason) {
    // Each case below spoils one thing and takes its other URLs from here, so the expected reason
    // cannot come from a second fault.
    const std::string fair_urls[] = {server.Url("/upper.png"), server.Url("/lower.png"),
                                     server.Url("/preview.png")};
    struct Case {
        const char *name;
        std::string catalogue;
        std::string expected;
    };
    const Case cases[] = {
        {"not an array", R"({"id": 1})", "loose reading: FAIL "},
        {"a number of the wrong kind", R"([{"gold_standard": {"max_hints": 1.5}}])",
         "loose reading: FAIL "},
        {"an id that names a path", R"([{"id": "../../outside"}])", "loose reading: FAIL "},
        {"a level without its centre",
         "[" + Level(1, fair_urls[0], fair_urls[1], fair_urls[2], R"([{"dots": []}])") + "]",
         "strict reading: FAIL [0].diffs_arr[0]"},
        {"a preview that answers 404",
         "[" + Level(1, fair_urls[0], fair_urls[1], server.Url("/404")) + "]",
         "Preview_Images urls 0 valid? False"},
        {"a picture URL of another scheme",
         "[" + Level(1, "file:///etc/passwd", fair_urls[1], fair_urls[2]) + "]",
         "Upper_Images urls 0 valid? False"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // With `pictures` false the URLs are still judged: the 404 preview and the file: picture
        // must fail in this mode too.
        EXPECT_EQ(Check(c.catalogue, false), 1) << output;
        EXPECT_TRUE(Printed(c.expected)) << output;
    }
    // Both runs below append to this one stream. The two expected messages differ, so the second
    // search cannot be satisfied by the first run's text.
    std::ostringstream out;
    EXPECT_EQ(CatalogueCheck::Run((temp / "missing.json").string(), false, out), 1);
    EXPECT_NE(out.str().find("catalogue: FAIL cannot read"), std::string::npos) << out.str();
    EXPECT_EQ(CatalogueCheck::Run("ftp://127.0.0.1/levels.json", false, out), 1);
    EXPECT_NE(out.str().find("catalogue: FAIL only http"), std::string::npos) << out.str();
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(CatalogueCheckTest, HostileLevelsGetALineEachAndNothingIsWrittenOutside) {
    const std::string upper = server.Url("/upper.png"), lower = server.Url("/lower.png"),
                      preview = server.Url("/preview.png");
    // Four odd levels come before a fair one, which shows that a bad level does not keep later
    // ones from being checked. Level 4 uses the upper picture twice, so its outlines are fair but
    // nothing changes inside them.
    std::string catalogue = "[" + Level(1, server.Url("/text.png"), lower, preview) + "," +
                            Level(2, upper, lower, preview, Differences(10000)) + "," +
                            Level(3, server.Url("/../../upper.png?x=/../../../evil"), lower,
                                  server.Url("/a/..%2f..%2fpreview.png")) +
                            "," + Level(4, upper, upper, preview) + "," +
                            Level(5, upper, lower, preview) + "]";
    EXPECT_EQ(Check(catalogue), 1) << output;
    EXPECT_TRUE(Printed("level 1: FAIL upper_image is not a picture we can show")) << output;
    EXPECT_TRUE(Printed("level 2: FAIL difference 1: 10004 points (4 to 12 needed)")) << output;
    // Only the presence of a line is required: level 3 may pass or fail, as long as its odd paths
    // write nothing outside.
    EXPECT_TRUE(Printed("level 3: ")) << output;
    EXPECT_TRUE(Printed("level 4: FAIL difference 1 has no visible change")) << output;
    EXPECT_TRUE(Printed("level 5: ok")) << output;
    EXPECT_TRUE(TemporaryFolderIsEmpty());
    // The fixture wrote upper.png and lower.png here, so a third entry would be a file left by the
    // check.
    EXPECT_EQ(std::distance(fs::directory_iterator(picture_dir.Path()), fs::directory_iterator()),
              2);
}

TEST_F(CatalogueCheckTest, AHundredThousandLevelsAreCountedOneLineEach) {
    constexpr int LEVELS = 100000;
    std::string catalogue = "[";
    for (int i = 0; i < LEVELS; ++i) {
        // Empty URLs and an empty difference list keep each level short. They still read strictly,
        // but the URLs count as not valid, so the run below ends with status 1 although "strict
        // reading: ok" is printed.
        catalogue += std::string(i ? "," : "") + Level(i, "", "", "", "[]");
    }
    // From a file: the test server is slow with bodies of many megabytes.
    fs::path file = picture_dir / "levels.json";
    ASSERT_TRUE(AtomicFile::Write(file, catalogue + "]"));
    EXPECT_EQ(CheckSource(file.string(), false), 1);
    EXPECT_TRUE(Printed("Total Levels in json file 100000\n"));
    // URL lines are numbered from 0, so 99999 is the last of the 100,000 levels and shows that the
    // run reached the end.
    EXPECT_TRUE(Printed("Preview_Images urls 99999 valid? False\n"));
    EXPECT_TRUE(Printed("diff in file 100000\n"));
    EXPECT_TRUE(Printed("strict reading: ok\n"));
    EXPECT_TRUE(Printed("catalogue: FAIL"));
}

} // namespace
