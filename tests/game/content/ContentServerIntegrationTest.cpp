// The whole road from a real nginx content server (started by tools/content-server/serve) to the
// menu's grid: a catalogue of levels with real PNG and JPEG pictures is listed, then listed again
// a day later with the server stopped, from the local copy and the stored pictures. And the
// authors' check (--check-catalogue --pictures) of the demo catalogue served by nginx: it passes,
// and a copy with one picture changed outside its polygons fails on that level.
#include "engine/backend/headless/OffscreenScreen.h"
#include "engine/io/AtomicFile.h"
#include "engine/media/ImageDecoder.h"
#include "engine/ui/Image.h"
#include "game/content/CatalogueCheck.h"
#include "game/content/LevelsLoader.h"
#include "game/content/TimeUpdater.h"
#include "game/core/GameManagerData.h"
#include "game/core/ProjectConsts.h"
#include "game/fairness/LevelFairness.h"
#include "game/menu/LevelIndex.h"
#include "tests/support/ServerScript.h"
#include "tests/support/game/ContentFixtures.h"
#include "tests/support/game/ContentWorld.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace content_fixtures;

// Looks for an executable nginx in each PATH folder, then in three usual places that an ordinary
// user's PATH may lack. Tests skip themselves when this is false, so a machine without nginx does
// not report a failure.
bool NginxInstalled() {
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    path += ":/usr/sbin:/usr/local/sbin:/usr/local/bin";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        // For the last folder `end` is npos, which as a length means the rest of the string. With
        // "/usr/bin:/usr/sbin" the first pass takes 8 characters from 0, and the second takes
        // everything from 9.
        std::string folder = path.substr(start, end == std::string::npos ? end : end - start);
        if (!folder.empty() && access((folder + "/nginx").c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

// The source tree: GLIMMERFOLD_SOURCE_DIR when the test runner sets it, else four folders above
// this file (tests/game/content/).
fs::path SourceDir() {
    if (const char *source = std::getenv("GLIMMERFOLD_SOURCE_DIR")) {
        return source;
    }
    // The first parent_path() removes the file name, and the next three remove content, game and
    // tests.
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

// The zeroed address asks for port 0, which makes the kernel pick an unused port, and
// getsockname() reads back the choice. The socket is closed before returning so that nginx can
// bind the port itself.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// The demo catalogue the build wrote (under GLIMMERFOLD_BUILD_DIR, set by CTest).
fs::path DemoContentDir() {
    const char *dir = std::getenv("GLIMMERFOLD_BUILD_DIR");
    // Without the variable, the folder is looked for under the current directory.
    return (dir ? fs::path(dir) : fs::current_path()) / "demo-content";
}

// Paints a 30 x 30 magenta patch into the PNG at `file` where no outline of `diffs` comes near.
bool PaintOutsideTheOutlines(const fs::path &file, const nlohmann::json &diffs) {
    std::shared_ptr<Texture> picture = ImageDecoder::TryLoadFile(file.string());
    if (!picture) {
        return false;
    }
    // One flag per pixel, as rgba holds four bytes for each. The masks of all outlines are joined
    // into it, so a pixel counts as free only when no outline's mask covers it.
    std::vector<unsigned char> near(picture->rgba.size() / 4, 0);
    for (const auto &diff : diffs) {
        std::vector<FairPoint> dots;
        for (const auto &dot : diff["dots"]) {
            dots.push_back({dot["x"].get<double>(), dot["y"].get<double>()});
        }
        auto mask = LevelFairness::Mask(picture->width, picture->height, dots, 20);
        for (size_t i = 0; i < near.size(); ++i) {
            near[i] |= mask[i];
        }
    }
    constexpr int PATCH = 30;
    // Candidates lie on a fixed 30-pixel grid, and tiles that would cross the right or bottom edge
    // are left out. In a picture 400 wide the last column starts at 360, since 390 + 30 would
    // exceed the width. A free area that contains no whole grid tile is therefore not found.
    for (int top = 0; top + PATCH <= picture->height; top += PATCH) {
        for (int left = 0; left + PATCH <= picture->width; left += PATCH) {
            bool clear = true;
            for (int y = top; y < top + PATCH; ++y) {
                for (int x = left; x < left + PATCH; ++x) {
                    clear = clear && !near[static_cast<size_t>(y) * picture->width + x];
                }
            }
            if (!clear) {
                continue;
            }
            for (int y = top; y < top + PATCH; ++y) {
                for (int x = left; x < left + PATCH; ++x) {
                    std::uint8_t *p =
                        &picture->rgba[(static_cast<size_t>(y) * picture->width + x) * 4];
                    // Alpha is kept. All 30 x 30 = 900 pixels are painted, and the test expects
                    // exactly that count, so changing PATCH means changing the expected message
                    // too.
                    p[0] = 255, p[1] = 0, p[2] = 255;
                }
            }
            std::string error;
            return SavePng(*picture, file.string(), error);
        }
    }
    return false;
}

class ContentServerIntegrationTest : public ContentWorld {
protected:
    // Writes level `id` under site/levels/{id}/ and returns its catalogue object.
    std::string PublishLevel(const fs::path &site, const std::string &url, int id) {
        fs::path folder = site / ("levels/" + std::to_string(id));
        fs::create_directories(folder);
        // The id goes into the picture bytes as well as the path, so a test can build the same
        // bytes again and compare them with the stored copy.
        AtomicFile::Write(folder / "upper.png", PngBytes(108, 100, id));
        AtomicFile::Write(folder / "lower.jpg", JpegBytes(108, 100, id));
        AtomicFile::Write(folder / "preview.jpg", JpegBytes(54, 50, id));
        std::string base = url + "/levels/" + std::to_string(id);
        // The URLs are absolute, so `url` must be the address the server will really use. The
        // preview alone carries a query, which must not end up in the name of its stored file.
        return LevelJson(id, {base + "/upper.png", base + "/lower.jpg", base + "/preview.jpg?v=1"},
                         75.5);
    }

    // Runs one full listing with a new grid and a new loader, and returns the level ids in list
    // order. It can be called again in the same test because it resets the shared state first and
    // destroys both objects afterwards.
    std::vector<int> ListOnce() {
        LevelsLoader::levelsLoader_instance.Reset();
        // This flag is static and still true after an earlier listing. Without the reset, the wait
        // below would end at once, before the new loader had done its work.
        GameManagerData::tabs_rdy = false;
        LevelPreviewDisplayer *grid = MakeGrid();
        SceneObject *loader_object = engine.CreateObject("LevelsLoader");
        LevelsLoader *loader = loader_object->AddComponent<LevelsLoader>();
        EXPECT_TRUE(RunFramesUntil([] { return GameManagerData::tabs_rdy; }));
        // The list being ready does not mean that the pictures are: previews settle over later
        // drawn frames, and the check for empty pictures below would come too early without this
        // second wait.
        EXPECT_TRUE(DrawFramesUntil([&] { return PreviewsSettled(*grid); }));
        std::vector<int> ids;
        for (size_t i = 0; i < loader->Levels.size(); ++i) {
            ids.push_back(loader->Levels[i]->Id);
            // Grid cell i is taken to show level i of the loader, so both must keep the same
            // order.
            const Picture &preview = grid->levels[i]->GetComponent<Image>()->picture;
            EXPECT_FALSE(preview.IsEmpty()) << "cell " << i;
        }
        engine.DestroyImmediate(loader_object);
        engine.DestroyImmediate(grid->Owner()->Parent());
        return ids;
    }
};

TEST_F(ContentServerIntegrationTest, ListsFromNginxThenFromTheLocalCopyWithTheServerStopped) {
    if (!NginxInstalled()) {
        GTEST_SKIP()
            << "nginx not found on PATH or in /usr/sbin: install it (scripts/install-deps) "
               "to run the content server integration test";
    }
    fs::path script = SourceDir() / "tools/content-server/serve";
    ASSERT_TRUE(fs::exists(script)) << script;

    TempDir site;
    // The port is chosen before anything is published, because the catalogue's picture URLs
    // contain it.
    int port = FreePort();
    std::string url = "http://127.0.0.1:" + std::to_string(port);
    std::string catalogue =
        Catalogue({PublishLevel(site.Path(), url, 501), PublishLevel(site.Path(), url, 502),
                   PublishLevel(site.Path(), url, 503)});
    fs::create_directories(site / "apps/glimmerfold");
    AtomicFile::Write(site / "apps/glimmerfold/levels_internal.json", catalogue);
    WriteBuiltInLevels({1, 2});

    ServerScript serve(script, {site.Path().string(), std::to_string(port)});
    // A different URL would leave every picture address in the published catalogue pointing at the
    // wrong server, so the test stops here.
    ASSERT_EQ(serve.Url(), url) << "serve did not print its URL";
    ProjectConsts::BackendServerURL = serve.Url();

    // JSON travels gzip-compressed.
    httplib::Client probe(serve.Url());
    auto response = probe.Get("/apps/glimmerfold/levels_internal.json",
                              httplib::Headers{{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->get_header_value("Content-Encoding"), "gzip");

    // The built-in levels 1 and 2 come first, followed by the three served ones.
    EXPECT_EQ(ListOnce(), (std::vector<int>{1, 2, 501, 502, 503}));
    EXPECT_EQ(AtomicFile::Read(data / "levels.json"), catalogue);
    // Stored pictures take a fixed name and keep the extension from the URL: upper.png becomes
    // upper_image.png, and preview.jpg?v=1 becomes preview_image.jpg. Their bytes are those that
    // were served, not a new encoding.
    EXPECT_EQ(AtomicFile::Read(data / "Levels/502/upper_image.png"), PngBytes(108, 100, 502));
    EXPECT_EQ(AtomicFile::Read(data / "Levels/502/preview_image.jpg"), JpegBytes(54, 50, 502));
    // Kept so that the end of the test can show that a failed fetch leaves the stamp as it was.
    std::optional<std::string> stamp = AtomicFile::Read(data / "lastUpdate.txt");

    EXPECT_EQ(serve.Stop(), 0) << "serve did not stop cleanly";
    // Two days later a fetch is due and fails: the local copy and the stored pictures serve.
    TimeUpdater::LocalTime later = TimeUpdater::CurrentLocalTime() + std::chrono::hours(48);
    // The time is captured by value, so the loader's clock stands still at that moment for the
    // whole second listing.
    TimeUpdater::current_time = [later] { return later; };
    EXPECT_EQ(ListOnce(), (std::vector<int>{1, 2, 501, 502, 503}));
    EXPECT_EQ(AtomicFile::Read(data / "lastUpdate.txt"), stamp);
}

TEST_F(ContentServerIntegrationTest, TheServedDemoCatalogueIsCheckedFairAndAChangedCopyIsNot) {
    if (!NginxInstalled()) {
        GTEST_SKIP() << "nginx not found: install it (scripts/install-deps) to run this test";
    }
    fs::path demo = DemoContentDir();
    ASSERT_TRUE(fs::exists(demo / "apps/glimmerfold/levels_internal.json")) << demo;
    // The demo catalogue names its server http://127.0.0.1:8080; this copy names a free port.
    TempDir site;
    // The test rewrites the catalogue and paints into a picture, so it works on a copy and leaves
    // the build's demo content unchanged for other runs.
    fs::copy(demo, site.Path(), fs::copy_options::recursive);
    int port = FreePort();
    std::string url = "http://127.0.0.1:" + std::to_string(port);
    fs::path catalogue_file = site / "apps/glimmerfold/levels_internal.json";
    std::string catalogue = *AtomicFile::Read(catalogue_file);
    for (size_t at; (at = catalogue.find("http://127.0.0.1:8080")) != std::string::npos;) {
        catalogue.replace(at, std::string("http://127.0.0.1:8080").size(), url);
    }
    AtomicFile::Write(catalogue_file, catalogue);
    ServerScript serve(SourceDir() / "tools/content-server/serve",
                       {site.Path().string(), std::to_string(port)});
    ASSERT_EQ(serve.Url(), url) << "serve did not print its URL";
    std::string catalogue_url = url + CATALOGUE_PATH;

    std::ostringstream passing;
    // This run must pass before a picture is altered. It shows that the failure further down comes
    // from the patch and not from the demo levels.
    EXPECT_EQ(CatalogueCheck::Run(catalogue_url, true, passing), 0) << passing.str();
    EXPECT_NE(passing.str().find("strict reading: ok\n"), std::string::npos) << passing.str();
    EXPECT_EQ(passing.str().find("FAIL"), std::string::npos) << passing.str();
    EXPECT_EQ(passing.str().find("valid? False"), std::string::npos) << passing.str();

    // One level's lower picture (a PNG) gets a patch far from its polygons.
    nlohmann::json levels = nlohmann::json::parse(catalogue);
    std::string id;
    for (const auto &level : levels) {
        std::string lower = level["lower_image_url"];
        // An empty `id` means that no level has been chosen yet, so only the first PNG is painted.
        // The length test keeps size() - 4 from wrapping around on a short URL. PNG is required
        // because SavePng writes the file back under the same name.
        if (id.empty() && lower.size() > 4 && lower.substr(lower.size() - 4) == ".png") {
            id = std::to_string(level["id"].get<int>());
            ASSERT_TRUE(
                PaintOutsideTheOutlines(site / lower.substr(url.size() + 1), level["diffs_arr"]));
        }
    }
    ASSERT_FALSE(id.empty()) << "no level with a PNG lower picture";
    std::ostringstream failing;
    // The same URL is checked again while the same server runs; only the picture on disk has
    // changed.
    EXPECT_EQ(CatalogueCheck::Run(catalogue_url, true, failing), 1);
    std::string out = failing.str();
    EXPECT_NE(out.find("level " + id + ": FAIL 900 changed pixels outside the polygons"),
              std::string::npos)
        << out;
    std::istringstream lines(out);
    int failed_levels = 0;
    for (std::string line; std::getline(lines, line);) {
        // The comparison adds 1 or 0. rfind with position 0 matches only at the start of the line,
        // so the closing "catalogue: FAIL" line is not counted as a level.
        failed_levels += line.rfind("level ", 0) == 0 && line.find(": FAIL") != std::string::npos;
    }
    EXPECT_EQ(failed_levels, 1) << out;
    EXPECT_NE(out.find("catalogue: FAIL"), std::string::npos) << out;
}

} // namespace
