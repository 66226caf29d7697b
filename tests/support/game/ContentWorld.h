// ContentWorld: a game test with a private data directory, a built-in resources directory, a
// loopback content server and the menu's grid builder with a real cell template (image + cell
// data). Helpers write a built-in catalogue with real pictures, serve a downloaded catalogue
// with real pictures, and run frames until asynchronous work has ended.
#pragma once

#include "game/content/LevelPreviewDisplayer.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/GameTest.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class OffscreenScreen;
class SceneRenderer;

class ContentWorld : public GameTest {
protected:
    static constexpr const char *CATALOGUE_PATH = "/apps/glimmerfold/levels_internal.json";

    ContentWorld();
    ~ContentWorld() override;

    // Writes Prelevels.json with levels of these ids and their pictures under pre_levels/; the
    // levels in `short_ids` have only four differences.
    void WriteBuiltInLevels(const std::vector<int> &ids, const std::vector<int> &short_ids = {});
    // The catalogue object of a downloaded level whose pictures the server serves at
    // /levels/{id}/upper.png, lower.jpg, preview.jpg; `points` per outline.
    std::string ServeLevel(int id, int points = 3);
    // Serves text as the downloaded catalogue.
    void ServeCatalogue(const std::string &text);
    // A grid builder object with a cell template; cells become children of its object.
    LevelPreviewDisplayer *MakeGrid();
    // Runs frames (sleeping a little between them, so network and worker threads progress)
    // until done() or wall_timeout has passed; returns done().
    bool RunFramesUntil(const std::function<bool()> &done,
                        std::chrono::milliseconds wall_timeout = std::chrono::seconds(20));
    // Runs frames for a stretch of wall-clock time (for outcomes that must not happen).
    void RunFramesFor(std::chrono::milliseconds wall);
    // As RunFramesUntil, drawing each frame offscreen (previews are decoded while drawn).
    bool DrawFramesUntil(const std::function<bool()> &done,
                         std::chrono::milliseconds wall_timeout = std::chrono::seconds(20));
    // True when every cell of `grid` shows its preview or has given up on it.
    static bool PreviewsSettled(const LevelPreviewDisplayer &grid);

    std::unique_ptr<OffscreenScreen> screen;
    std::unique_ptr<SceneRenderer> renderer;
    TempDir data;
    TempDir assets;
    LoopbackHttpServer server;
};
