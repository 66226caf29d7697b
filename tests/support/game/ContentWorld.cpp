/*
 * Points the game's global settings at this test's own directories and loopback server, and resets
 * the levels loader before and after the test. Content is either written to the resources
 * directory as built-in levels or registered as server routes for download. The waiting helpers
 * then alternate engine frames with short sleeps until a condition holds or time runs out; the
 * drawing variant renders before each check.
 */
#include "tests/support/game/ContentWorld.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectories.h"
#include "engine/backend/headless/OffscreenScreen.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LazyImage.h"
#include "engine/ui/UiBuilder.h"
#include "game/content/LevelsLoader.h"
#include "game/content/LevelsResourceDownloader.h"
#include "game/content/TimeUpdater.h"
#include "game/core/ProjectConsts.h"
#include "game/menu/LevelIndex.h"
#include "tests/support/game/ContentFixtures.h"

#include <algorithm>
#include <filesystem>
#include <thread>

using namespace content_fixtures;

ContentWorld::ContentWorld() {
    DataDirectories::SetDataDirectory(data.Path());
    DataDirectories::SetResourcesDirectory(assets.Path());
    // The server member is constructed before this body runs, so its port is already known.
    // Url("") ends without a slash, which fits paths such as CATALOGUE_PATH that begin with one.
    ProjectConsts::BackendServerURL = server.Url("");
    LevelsLoader::levelsLoader_instance.Reset();
}

ContentWorld::~ContentWorld() {
    // This body runs before the members are destroyed, so the server and both directories still
    // exist while the loader is reset.
    LevelsLoader::levelsLoader_instance.Reset();
    // These limits are static and outlive the test, so a test that shortens them does not affect
    // the next one.
    LevelsResourceDownloader::DOWNLOAD_TIMEOUT_SECONDS = 30;
    LevelsResourceDownloader::PICTURE_TRANSFER_SECONDS = 120;
    TimeUpdater::current_time = nullptr;
    DataDirectories::SetDataDirectory({});
    DataDirectories::SetResourcesDirectory({});
}

void ContentWorld::WriteBuiltInLevels(const std::vector<int> &ids,
                                      const std::vector<int> &short_ids) {
    std::vector<std::string> objects;
    for (int id : ids) {
        bool is_short = std::find(short_ids.begin(), short_ids.end(), id) != short_ids.end();
        objects.push_back(LevelJson(id, {"unused", "unused", "unused"}, 0, is_short ? 4 : 5));
        std::filesystem::path folder = assets / ("pre_levels/" + std::to_string(id));
        std::filesystem::create_directories(folder);
        // At the game's own picture size, so the level's points (picture pixels) land on them.
        AtomicFile::Write(folder / "upper_image.png", PngBytes(1080, 1000, id));
        // The seed id + 1 makes the lower picture differ from the upper one. It also makes level
        // 1's lower picture identical to level 2's upper picture.
        AtomicFile::Write(folder / "lower_image.png", PngBytes(1080, 1000, id + 1));
        AtomicFile::Write(folder / "preview_image.png", PngBytes(6, 5, id));
    }
    AtomicFile::Write(assets / "Prelevels.json", Catalogue(objects));
}

std::string ContentWorld::ServeLevel(int id, int points) {
    // The id appears in each path, so levels with different ids get separate routes and request
    // counts. The upper picture is PNG and the lower one JPEG, so one level covers both formats.
    std::string prefix = "/levels/" + std::to_string(id);
    server.AddFile(prefix + "/upper.png", PngBytes(12, 10, id), "image/png");
    server.AddFile(prefix + "/lower.jpg", JpegBytes(12, 10, id), "image/jpeg");
    server.AddFile(prefix + "/preview.jpg", JpegBytes(6, 6, id), "image/jpeg");
    return LevelJson(id,
                     {server.Url(prefix + "/upper.png"), server.Url(prefix + "/lower.jpg"),
                      server.Url(prefix + "/preview.jpg")},
                     0, 5, points);
}

void ContentWorld::ServeCatalogue(const std::string &text) {
    server.AddFile(CATALOGUE_PATH, text, "application/json");
}

LevelPreviewDisplayer *ContentWorld::MakeGrid() {
    SceneObject *canvas = ui::MakeCanvas(engine, "MenuCanvas");
    SceneObject *grid = ui::MakePanel(canvas, "LevelsGrid", ui::Fill());
    auto *builder = grid->AddComponent<LevelPreviewDisplayer>();
    // The prefab is a function that builds a new cell under the given parent and returns the
    // cell's object.
    builder->level_prefab = [](SceneObject *parent) {
        Image *image = ui::MakeImage(parent, "LevelCell", ui::Centered({200, 200}));
        image->Owner()->AddComponent<LevelIndex>();
        return image->Owner();
    };
    return builder;
}

bool ContentWorld::RunFramesUntil(const std::function<bool()> &done,
                                  std::chrono::milliseconds wall_timeout) {
    auto deadline = std::chrono::steady_clock::now() + wall_timeout;
    // done() is asked once per frame (DrawFramesUntil draws in it): the frame that ends the wait
    // is drawn once, as the game draws it.
    while (!done()) {
        // Checked only after done() has said no, so a condition met during the last frame still
        // counts even if the deadline has passed. With a zero timeout done() is asked once and no
        // frame runs.
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ContentWorld::RunFramesFor(std::chrono::milliseconds wall) {
    // The condition never holds, so the deadline always ends the run and the false result means
    // nothing here.
    RunFramesUntil([] { return false; }, wall);
}

bool ContentWorld::DrawFramesUntil(const std::function<bool()> &done,
                                   std::chrono::milliseconds wall_timeout) {
    // Created on the first drawing call and reused afterwards. That call also changes the camera
    // to 540 x 1170, so layout that depends on the screen size can differ from then on.
    if (!renderer) {
        screen = std::make_unique<OffscreenScreen>(540, 1170);
        engine.MainCamera().SetScreenSize(540, 1170);
        // The renderer draws to the screen's device; being declared after screen, it is destroyed
        // first.
        renderer = std::make_unique<SceneRenderer>(engine, screen->Device());
    }
    return RunFramesUntil(
        [&] {
            // The first draw comes before the first engine frame of this wait, and done() sees the
            // state that drawing left behind.
            renderer->Render();
            return done();
        },
        wall_timeout);
}

bool ContentWorld::PreviewsSettled(const LevelPreviewDisplayer &grid) {
    // An empty grid counts as settled, so wait for the cells to exist before relying on this.
    return std::all_of(grid.levels.begin(), grid.levels.end(), [](const Ref<SceneObject> &cell) {
        // An empty cell reference or a cell without a LazyImage has nothing to wait for and counts
        // as settled.
        auto *preview = cell ? cell->GetComponent<LazyImage>() : nullptr;
        return !preview || preview->IsLoaded() || preview->HasFailed();
    });
}
