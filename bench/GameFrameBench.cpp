// The front end against the 16.7 ms frame budget, offscreen at the phone size 540 x 1170:
//   BM_GameSceneFrame           one frame of the game scene (engine update + render) with the
//                               first built-in level open, reached from the menu like a player
//   BM_StartupToFirstMenuFrame  a fresh engine from start-up to the first rendered menu frame with
//                               every built-in level listed (pictures decoded, cells built)
// Both run the fixed-step clock, so they measure work, not waiting. Needs the generated assets
// (the glimmerfold_assets target).
#include "engine/backend/headless/OffscreenScreen.h"
#include "engine/input/Input.h"
#include "engine/io/DataDirectories.h"
#include "engine/io/PreferenceStore.h"
#include "engine/log/Log.h"
#include "engine/media/TextureCache.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/content/LevelCatalogue.h"
#include "game/core/GameEvents.h"
#include "game/core/StaticRecords.h"
#include "game/menu/LevelIndex.h"
#include "game/play/GameManager.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 1170;
constexpr double FRAME = 1.0 / 60.0;
constexpr int MAX_FRAMES = 20000;

size_t BuiltInLevelCount() {
    std::ifstream in(DataDirectories::InResources("Prelevels.json"));
    std::stringstream text;
    text << in.rdbuf();
    return LevelCatalogue::ReadPreLevelInfos(text.str()).size();
}

// One run of the game from a cold start: its own engine, data directory and offscreen screen.
class GameRun {
public:
    GameRun() : screen_(WIDTH, HEIGHT) {
        Log::SetSink([](LogLevel, const std::string &) {});
        DataDirectories::SetResourcesDirectory(GLIMMERFOLD_BUILD_ASSETS_DIR);
        DataDirectories::SetDataDirectory(data_.Path());
        PreferenceStore::CloseShared();
        TextureCache::Main().Clear();
        ResetStaticRecords();
        GameEvents::current.Reset();
        engine_ = std::make_unique<Engine>();
        engine_->GetClock().SetFixedStep(FRAME);
        engine_->MainCamera().SetScreenSize(WIDTH, HEIGHT);
        renderer_ = std::make_unique<SceneRenderer>(*engine_, screen_.Device());
        screen_.Device().SetFontDirectory(DataDirectories::InResources("fonts").string());
        RegisterGameScenes(engine_->Scenes());
        engine_->Scenes().LoadScene(STARTUP_SCENE_INDEX);
    }
    ~GameRun() {
        renderer_.reset();
        engine_.reset();
        PreferenceStore::CloseShared();
        GameEvents::current.Reset();
        Log::SetSink({});
    }

    // One frame as the windowed game runs it: update, then draw.
    void Frame() {
        engine_->RunFrame();
        renderer_->Render();
    }
    // Frames until `done`; false when it never came.
    template <class Done> bool FramesUntil(Done done) {
        for (int i = 0; i < MAX_FRAMES; ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return false;
    }
    bool MenuListsAll(size_t levels) {
        return engine_->Scenes().ActiveSceneIndex() == MENU_SCENE_INDEX &&
               engine_->FindObjectsOfType<LevelIndex>().size() >= levels;
    }
    // Taps the first level cell, as a player would, and waits until the level judges taps.
    bool OpenFirstLevel() {
        LevelIndex *cell = engine_->FindObjectOfType<LevelIndex>();
        auto *rect = cell ? cell->Owner()->GetComponent<RectTransform>() : nullptr;
        if (!rect) {
            return false;
        }
        UiLayout::Update(*engine_);
        Rect screen = engine_->MainCamera().WorldToScreenRect(rect->WorldRectAsPlaced());
        float x = screen.x + screen.width / 2, y = screen.y + screen.height / 2;
        Input::Of(*engine_).InjectTouchDown(0, x, y);
        Input::Of(*engine_).InjectTouchUp(0, x, y);
        return FramesUntil([&] {
            auto *manager = engine_->FindObjectOfType<GameManager>();
            return manager && manager->start_update;
        });
    }
    int Frames() const { return static_cast<int>(engine_->GetClock().FrameCount()); }

private:
    TempDir data_;
    OffscreenScreen screen_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SceneRenderer> renderer_;
};

void BM_GameSceneFrame(benchmark::State &state) {
    GameRun run;
    size_t levels = BuiltInLevelCount();
    if (!run.FramesUntil([&] { return run.MenuListsAll(levels); }) || !run.OpenFirstLevel()) {
        state.SkipWithError("the first level did not open (are the assets built?)");
        return;
    }
    for (auto _ : state) {
        run.Frame();
    }
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

void BM_StartupToFirstMenuFrame(benchmark::State &state) {
    DataDirectories::SetResourcesDirectory(GLIMMERFOLD_BUILD_ASSETS_DIR);
    size_t levels = BuiltInLevelCount();
    int frames = 0;
    for (auto _ : state) {
        auto run = std::make_unique<GameRun>();
        if (!run->FramesUntil([&] { return run->MenuListsAll(levels); })) {
            state.SkipWithError("the menu never listed every built-in level");
            return;
        }
        run->Frame();
        frames = run->Frames();
        state.PauseTiming(); // tearing the engine down is not start-up
        run.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
