/*
 * Runs the whole game inside the benchmark process, on a window or an offscreen screen, and
 * advances it one frame at a time. The constructor puts process-wide state (log sink, directories,
 * preferences, textures, records, events) into a known condition, and the destructor closes or
 * resets part of it, so runs must follow one another and not overlap. Frame is the single step;
 * waiting for the menu and opening a level both go through FramesUntil, which repeats it until a
 * condition holds.
 */
#include "bench/support/GameRun.h"

#include "engine/backend/headless/OffscreenScreen.h"
#include "engine/backend/sdl/WindowScreen.h"
#include "engine/input/Input.h"
#include "engine/io/DataDirectories.h"
#include "engine/io/PreferenceStore.h"
#include "engine/log/Log.h"
#include "engine/media/TextureCache.h"
#include "engine/net/HttpClient.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/content/LevelCatalogue.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManagerData.h"
#include "game/core/StaticRecords.h"
#include "game/menu/FirstTimeManager.h"
#include "game/menu/LevelIndex.h"
#include "game/play/GameManager.h"
#include "game/scenes/SceneRegistry.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <thread>

namespace bench {

GameRun::GameRun(ScreenKind kind, const std::filesystem::path &data_directory) {
    Log::SetSink([](LogLevel, const std::string &) {});
    DataDirectories::SetResourcesDirectory(GLIMMERFOLD_BUILD_ASSETS_DIR);
    DataDirectories::SetDataDirectory(data_directory.empty() ? own_data_.Path() : data_directory);
    // Closed after the directory is set and before the next use, so that a store left open by an
    // earlier run is not carried into this one.
    PreferenceStore::CloseShared();
    // A returning player: the menu opens without the first-run help over it.
    PreferenceStore::Shared().SetString(FirstTimeManager::FIRST_TIME_KEY, "true");
    // Pictures cached by an earlier run would spare this one their decoding and make its times too
    // short.
    TextureCache::Main().Clear();
    ResetStaticRecords();
    GameEvents::current.Reset();
    RenderDevice *device = nullptr;
    if (kind == ScreenKind::Window) {
        std::string error;
        window_ = WindowScreen::Open("bench", SCREEN_WIDTH, SCREEN_HEIGHT, error);
        device = window_ ? &window_->Device() : nullptr;
    } else {
        offscreen_ = std::make_unique<OffscreenScreen>(SCREEN_WIDTH, SCREEN_HEIGHT);
        device = offscreen_->IsValid() ? &offscreen_->Device() : nullptr;
    }
    engine_ = std::make_unique<Engine>();
    engine_->GetClock().SetFixedStep(FRAME_SECONDS);
    engine_->MainCamera().SetScreenSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    // Without a device there is an engine but no renderer and no scene. Frame uses the renderer
    // unchecked, so callers test IsValid first.
    if (!device) {
        return;
    }
    device->SetFontDirectory(DataDirectories::InResources("fonts").string());
    renderer_ = std::make_unique<SceneRenderer>(*engine_, *device);
    RegisterGameScenes(engine_->Scenes());
    engine_->Scenes().LoadScene(STARTUP_SCENE_INDEX);
}

GameRun::~GameRun() {
    // The renderer was built on references to the engine and the device, so it goes first, and the
    // screens that own the device go after the engine. The shared client and store are closed
    // last, once no game object is left.
    renderer_.reset();
    engine_.reset();
    window_.reset();
    offscreen_.reset();
    HttpClient::ShutdownShared();
    PreferenceStore::CloseShared();
    GameEvents::current.Reset();
    Log::SetSink({});
}

void GameRun::Frame() {
    auto start = std::chrono::steady_clock::now();
    engine_->RunFrame();
    renderer_->Render();
    if (window_) {
        window_->Device().Present();
    }
    // Taken before the pacing sleep, so the longest frame counts work only.
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    longest_frame_ms_ = std::max(longest_frame_ms_, took.count());
    if (paced) {
        // The deadline counts from the frame's start: with a 16.7 ms budget a 5 ms frame sleeps
        // about 11.7 ms, and a 20 ms frame does not sleep. Lost time is not made up by later
        // frames.
        auto due = start + std::chrono::duration<double, std::milli>(FRAME_BUDGET_MS);
        std::this_thread::sleep_until(due);
    }
}

// Tests before each frame, so a condition that already holds costs no frame, and once more after
// the last. With max_frames 3 that is at most three frames and four tests.
bool GameRun::FramesUntil(const std::function<bool()> &done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        if (done()) {
            return true;
        }
        Frame();
    }
    return done();
}

bool GameRun::MenuListsAll(size_t levels) {
    // The order matters for cost: the cells are searched for only once the menu is active and its
    // tabs are ready.
    return engine_->Scenes().ActiveSceneIndex() == MENU_SCENE_INDEX && GameManagerData::tabs_rdy &&
           engine_->FindObjectsOfType<LevelIndex>().size() >= levels;
}

bool GameRun::OpenFirstLevel(double *first_frame_ms) {
    LevelIndex *cell = engine_->FindObjectOfType<LevelIndex>();
    auto *rect = cell ? cell->Owner()->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        return false;
    }
    // Brings the layout up to date first, so that the tap lands where the cell is now.
    UiLayout::UpdateAll(*engine_);
    Rect screen = engine_->MainCamera().WorldToScreenRect(rect->WorldRectAsPlaced());
    float x = screen.x + screen.width / 2, y = screen.y + screen.height / 2;
    Input::Of(*engine_).InjectTouchDown(0, x, y);
    // Down and up are both queued before any frame runs, so the game receives the tap as a whole.
    Input::Of(*engine_).InjectTouchUp(0, x, y);
    // Covers the frames until the game scene is active; the wait for start_update below is left
    // out. The time is stored even if the scene never opens, so callers rely on the returned
    // value.
    double ms = WallMs([&] {
        FramesUntil([&] { return engine_->Scenes().ActiveSceneIndex() == GAME_SCENE_INDEX; });
    });
    if (first_frame_ms) {
        *first_frame_ms = ms;
    }
    return FramesUntil([&] {
        auto *manager = engine_->FindObjectOfType<GameManager>();
        return manager && manager->start_update;
    });
}

int GameRun::Frames() const {
    return static_cast<int>(engine_->GetClock().FrameCount());
}

size_t BuiltInLevelCount() {
    std::ifstream in(std::filesystem::path(GLIMMERFOLD_BUILD_ASSETS_DIR) / "Prelevels.json");
    std::stringstream text;
    text << in.rdbuf();
    return LevelCatalogue::ReadPreLevelInfos(text.str()).size();
}

// Elapsed time, not processor time: the sleeps of a paced run are included.
double WallMs(const std::function<void()> &work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) {
        return 0;
    }
    std::sort(samples.begin(), samples.end());
    // Nearest rank, without interpolation: for 15 samples and p = 50 the rank is ceil(7.5) = 8,
    // the middle one. The clamp keeps p = 0 on the first sample.
    auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(samples.size())));
    return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
}

size_t HeapBytesInUse() {
    struct mallinfo2 heap = mallinfo2();
    // glibc counts large blocks it maps separately in hblkhd and not in uordblks, so picture
    // buffers would be missed without the sum.
    return heap.uordblks + heap.hblkhd;
}

} // namespace bench
