// GameFrameBench: the front end against the 16.7 ms frame budget at the phone size 540 x 1170,
// each figure beside its anchor measured in the same program, with the ratio:
//   BM_GameSceneFrame           frames of the game scene (update + offscreen render) with the first
//                               built-in level open, reached from the menu like a player; p99
//                               against the budget (goal: <= 0.1x)
//   BM_StartupToFirstMenuFrame  the game binary as a whole process on the windowed path (SDL's
//                               dummy driver), from exec to its first whole menu frame with the
//                               built-in levels; anchor: an empty SDL program (bench/empty_sdl)
//                               run the same way, to its first presented frame (goal: <= 3x)
//   BM_MenuFrame/N              menu frames with the built-in levels and N cached downloaded ones
//                               listed: p50 and p99 against the budget (goal with 3,000: p99 <=
//                               0.25x), and the heap the whole game holds then against the visible
//                               previews' pixels plus 64 MB
//   BM_LevelStart               the tap on the first cell to the level's first interactive frame:
//                               the game scene's first frame, its pictures shown and its controls
//                               taking taps; anchor: decoding its two pictures (goal: <= 1.5x).
//                               Also shown: the tap to the frame its differences first judge taps,
//                               after the level's 0.5 s of preparation (30 frames here)
// The in-process ones run the fixed-step clock, so they measure work, not waiting. Needs the
// generated assets.
#include "bench/support/CachedLevels.h"
#include "bench/support/GameRun.h"
#include "bench/support/ProcessRun.h"
#include "engine/media/ImageDecoder.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/menu/LevelIndex.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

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

// The game started as a player starts it, with a script that answers once the menu shows its
// level cells (`wait-menu`), and quits; its data directory is a returning player's (a first
// untimed run closed the help) and its content server refuses, so no catalogue is listed.
double GameStartupMs(const std::filesystem::path &data, const std::string &script) {
    return bench::MsUntilOutputLine({GLIMMERFOLD_GAME_BINARY, "--data-dir", data.string(),
                                     "--content-url", "http://127.0.0.1:1", "--script", "-"},
                                    script, "done wait-menu");
}

double EmptySdlProgramMs() {
    return bench::MsUntilOutputLine({GLIMMERFOLD_EMPTY_SDL_BINARY}, "", "presented");
}

// Whole processes, exec to the first presented frame: the game's first whole menu frame beside
// the empty SDL program's first frame, on the same video driver, alternated, medians.
void BM_StartupToFirstMenuFrame(benchmark::State &state) {
    constexpr int RUNS = 15;
    TempDir data;
    if (GameStartupMs(data.Path(), "wait-menu\nclick HelpCloseButton\nquit\n") < 0 ||
        EmptySdlProgramMs() < 0) {
        state.SkipWithError("the game or the empty SDL program did not show its first frame");
        return;
    }
    std::vector<double> game, empty;
    for (auto _ : state) {
        for (int i = 0; i < RUNS; ++i) {
            game.push_back(GameStartupMs(data.Path(), "wait-menu\nquit\n"));
            empty.push_back(EmptySdlProgramMs());
        }
    }
    double game_ms = bench::Percentile(game, 50), empty_ms = bench::Percentile(empty, 50);
    state.counters["startup_ms"] = game_ms;
    state.counters["anchor_empty_sdl_ms"] = empty_ms;
    state.counters["ratio"] = game_ms / empty_ms;
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

// The level cells whose screen rectangle meets the screen.
int VisibleCells(Engine &engine) {
    UiLayout::UpdateAll(engine);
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

// Decoding the two pictures: the game's decoder (libpng straight into RGBA) on this thread, mean
// of five pairs. The allocator is told to keep the pages it frees while it runs: the pictures'
// buffers are all of one size, which glibc keeps mapping afresh, so every pair would otherwise
// also time the kernel's first touch of 4 MB of fresh pages (about as long as the decode) and
// flatter the ratio. The game pays those; the anchor is the decode alone. Runs last: the
// threshold stays fixed at its default afterwards.
double DecodePairMs(const std::vector<std::uint8_t> &upper, const std::vector<std::uint8_t> &lower) {
    auto pair = [&] {
        benchmark::DoNotOptimize(ImageDecoder::Decode(upper));
        benchmark::DoNotOptimize(ImageDecoder::Decode(lower));
    };
    constexpr int KEEP_PAGES_BELOW = 32 * 1024 * 1024, DEFAULT_MMAP_THRESHOLD = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, KEEP_PAGES_BELOW);
    pair();
    double ms = bench::WallMs([&] {
        for (int i = 0; i < 5; ++i) {
            pair();
        }
    }) / 5;
    mallopt(M_MMAP_THRESHOLD, DEFAULT_MMAP_THRESHOLD);
    return ms;
}

void BM_LevelStart(benchmark::State &state) {
    size_t levels = bench::BuiltInLevelCount();
    double judging_ms = 0, interactive_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<bench::GameRun>();
        if (!run->FramesUntil([&] { return run->MenuListsAll(levels); })) {
            state.SkipWithError("the menu never listed every built-in level");
            return;
        }
        state.ResumeTiming();
        double first_ms = 0;
        judging_ms += bench::WallMs([&] {
            if (!run->OpenFirstLevel(&first_ms)) {
                state.SkipWithError("the first level did not open");
                return;
            }
            run->Frame();
        });
        interactive_ms += first_ms;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    double anchor_ms =
        DecodePairMs(FirstLevelPicture("upper_image"), FirstLevelPicture("lower_image"));
    double runs = static_cast<double>(state.iterations());
    state.counters["tap_to_interactive_ms"] = interactive_ms / runs;
    state.counters["anchor_decode_pair_ms"] = anchor_ms;
    state.counters["ratio"] = interactive_ms / runs / anchor_ms;
    state.counters["tap_to_judging_ms"] = judging_ms / runs;
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
