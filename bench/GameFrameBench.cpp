// GameFrameBench: the front end against the 16.7 ms frame budget at the phone size 540 x 1170,
// each figure beside its anchor measured in the same program, with the ratio:
//   BM_GameSceneFrame           frames of the game scene (update + offscreen render) with the first
//                               built-in level open, reached from the menu like a player; p99
//                               against the budget (goal: <= 0.1x)
//   BM_StartupToFirstMenuFrame  a fresh game on the windowed path (SDL's dummy driver) from start-up
//                               to the first menu frame with every built-in level listed; anchor:
//                               an empty SDL program's first frame (goal: <= 3x)
//   BM_MenuFrame/N              menu frames with the built-in levels and N cached downloaded ones
//                               listed: p50 and p99 against the budget (goal with 3,000: p99 <=
//                               0.25x), and the heap the whole game holds then against the visible
//                               previews' pixels plus 64 MB
//   BM_LevelStart               the tap on the first cell to the level's first interactive frame
//                               (it judges taps after its 0.5 s of preparation: 30 frames here),
//                               and to the game scene's first frame (its pictures shown); anchor:
//                               decoding its two pictures (goal: <= 1.5x)
// All run the fixed-step clock, so they measure work, not waiting. Needs the generated assets.
#include "bench/support/CachedLevels.h"
#include "bench/support/GameRun.h"
#include "engine/media/ImageDecoder.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/menu/LevelIndex.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace {

const bool dummy_video = setenv("SDL_VIDEODRIVER", "dummy", 0) == 0;

constexpr int SAMPLED_FRAMES = 300;
constexpr double MB = 1024.0 * 1024.0;

// Per-frame wall times of `frames` frames, as p50 and p99 counters against the budget.
void ReportFrames(benchmark::State &state, bench::GameRun &run, int frames) {
    std::vector<double> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(bench::WallMs([&] { run.Frame(); }));
    }
    double p50 = bench::Percentile(samples, 50), p99 = bench::Percentile(samples, 99);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["p99_of_budget"] = p99 / bench::FRAME_BUDGET_MS;
}

void BM_GameSceneFrame(benchmark::State &state) {
    bench::GameRun run;
    size_t levels = bench::BuiltInLevelCount();
    if (!run.FramesUntil([&] { return run.MenuListsAll(levels); }) || !run.OpenFirstLevel()) {
        state.SkipWithError("the first level did not open (are the assets built?)");
        return;
    }
    for (auto _ : state) {
        run.Frame();
    }
    ReportFrames(state, run, SAMPLED_FRAMES);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

void BM_StartupToFirstMenuFrame(benchmark::State &state) {
    size_t levels = bench::BuiltInLevelCount();
    int frames = 0;
    double total_ms = 0;
    for (auto _ : state) {
        std::unique_ptr<bench::GameRun> run;
        total_ms += bench::WallMs([&] {
            run = std::make_unique<bench::GameRun>(bench::ScreenKind::Window);
            if (!run->IsValid() || !run->FramesUntil([&] { return run->MenuListsAll(levels); })) {
                state.SkipWithError("the menu never listed every built-in level");
                return;
            }
            run->Frame();
        });
        frames = run->Frames();
        state.PauseTiming(); // tearing the engine down is not start-up
        run.reset();
        state.ResumeTiming();
    }
    double anchor_ms = 0;
    for (int i = 0; i < 5; ++i) {
        anchor_ms += bench::EmptySdlFirstFrameMs() / 5;
    }
    double startup_ms = total_ms / static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
    state.counters["startup_ms"] = startup_ms;
    state.counters["anchor_empty_sdl_ms"] = anchor_ms;
    state.counters["ratio"] = startup_ms / anchor_ms;
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The level cells whose screen rectangle meets the screen.
int VisibleCells(Engine &engine) {
    UiLayout::Update(engine);
    int visible = 0;
    for (LevelIndex *cell : engine.FindObjectsOfType<LevelIndex>()) {
        auto *rect = cell->Owner()->GetComponent<RectTransform>();
        if (!rect || !cell->Owner()->IsActiveInHierarchy()) {
            continue;
        }
        Rect r = engine.MainCamera().WorldToScreenRect(rect->WorldRectAsPlaced());
        if (r.x + r.width > 0 && r.x < bench::SCREEN_WIDTH && r.y + r.height > 0 &&
            r.y < bench::SCREEN_HEIGHT) {
            ++visible;
        }
    }
    return visible;
}

void BM_MenuFrame(benchmark::State &state) {
    const int downloaded = static_cast<int>(state.range(0));
    static std::map<int, std::unique_ptr<bench::CachedLevels>> made;
    auto &cached = made[downloaded];
    if (!cached) {
        cached = std::make_unique<bench::CachedLevels>(downloaded);
    }
    size_t before = bench::HeapBytesInUse();
    bench::GameRun run(bench::ScreenKind::Window, cached->Path());
    size_t all = bench::BuiltInLevelCount() + static_cast<size_t>(downloaded);
    if (!run.IsValid() || !run.FramesUntil([&] { return run.MenuListsAll(all); })) {
        state.SkipWithError("the menu never listed every level");
        return;
    }
    run.Frame();
    double grown_mb = static_cast<double>(bench::HeapBytesInUse() - before) / MB;
    for (auto _ : state) {
        run.Frame();
    }
    ReportFrames(state, run, SAMPLED_FRAMES);
    // A 216 x 200 RGBA preview per visible cell (the built-in ones are of the same order).
    double visible_mb = VisibleCells(run.GetEngine()) * 216.0 * 200.0 * 4.0 / MB;
    state.counters["memory_MB"] = grown_mb;
    state.counters["anchor_visible_plus_64_MB"] = visible_mb + 64;
    state.counters["memory_ratio"] = grown_mb / (visible_mb + 64);
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

std::vector<std::uint8_t> FirstLevelPicture(const char *name) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(GLIMMERFOLD_BUILD_ASSETS_DIR) / "pre_levels" / "1";
    for (const auto &entry : fs::directory_iterator(folder)) {
        if (entry.path().stem() == name) {
            return ImageDecoder::ReadFileBytes(entry.path().string());
        }
    }
    return {};
}

void BM_LevelStart(benchmark::State &state) {
    size_t levels = bench::BuiltInLevelCount();
    double total_ms = 0, first_frame_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<bench::GameRun>();
        if (!run->FramesUntil([&] { return run->MenuListsAll(levels); })) {
            state.SkipWithError("the menu never listed every built-in level");
            return;
        }
        state.ResumeTiming();
        double first_ms = 0;
        total_ms += bench::WallMs([&] {
            if (!run->OpenFirstLevel(&first_ms)) {
                state.SkipWithError("the first level did not open");
                return;
            }
            run->Frame();
        });
        first_frame_ms += first_ms;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    std::vector<std::uint8_t> upper = FirstLevelPicture("upper_image");
    std::vector<std::uint8_t> lower = FirstLevelPicture("lower_image");
    double anchor_ms = bench::WallMs([&] {
        for (int i = 0; i < 5; ++i) {
            benchmark::DoNotOptimize(ImageDecoder::Decode(upper));
            benchmark::DoNotOptimize(ImageDecoder::Decode(lower));
        }
    }) / 5;
    double start_ms = total_ms / static_cast<double>(state.iterations());
    state.counters["tap_to_interactive_ms"] = start_ms;
    state.counters["anchor_decode_pair_ms"] = anchor_ms;
    state.counters["ratio"] = start_ms / anchor_ms;
    double first_ms = first_frame_ms / static_cast<double>(state.iterations());
    state.counters["tap_to_first_frame_ms"] = first_ms;
    state.counters["first_frame_ratio"] = first_ms / anchor_ms;
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
