// ContentBench: the content pipeline at catalogue scale, each figure beside its anchor measured in
// the same program on the same bytes, with the ratio:
//   BM_StrictReadingOfACatalogue  the strict reading of a ~5 MB catalogue; anchor: simdjson's raw
//                                 parse of the same text with a reused parser (goal: >= 0.5x its rate)
//   BM_WarmListing/N              a warm start (every level cached, no fetch due) of the whole game
//                                 on the windowed path (SDL's dummy driver) until the menu lists the
//                                 built-in levels and N downloaded ones, its frames paced at 60 Hz
//                                 as on a phone; anchor: decoding the N previews (goal: <= 1.3x,
//                                 and linear in N). Also printed: the longest frame (how long the
//                                 menu stops answering) and the teardown at quit.
#include "bench/support/CachedLevels.h"
#include "bench/support/GameRun.h"
#include "engine/media/ImageDecoder.h"
#include "game/content/LevelCatalogue.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

// The windowed path without a display.
const bool dummy_video = setenv("SDL_VIDEODRIVER", "dummy", 0) == 0;

constexpr int CATALOGUE_LEVELS = 3000; // about 5 MB with twelve-point outlines

double RawParseMs(const std::string &text, int repeats) {
    simdjson::dom::parser parser;
    simdjson::padded_string padded(text);
    return bench::WallMs([&] {
               for (int i = 0; i < repeats; ++i) {
                   simdjson::dom::element root;
                   if (parser.parse(padded).get(root) == simdjson::SUCCESS) {
                       benchmark::DoNotOptimize(root);
                   }
               }
           }) /
           repeats;
}

void BM_StrictReadingOfACatalogue(benchmark::State &state) {
    const std::string text = bench::CachedLevels::Catalogue(CATALOGUE_LEVELS);
    for (auto _ : state) {
        LevelList levels = LevelCatalogue::ReadLevelInfos(text);
        benchmark::DoNotOptimize(levels.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    double reading_ms = bench::WallMs([&] {
        for (int i = 0; i < 5; ++i) {
            benchmark::DoNotOptimize(LevelCatalogue::ReadLevelInfos(text).size());
        }
    }) / 5;
    double anchor_ms = RawParseMs(text, 5);
    state.counters["catalogue_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["anchor_simdjson_ms"] = anchor_ms;
    state.counters["rate_vs_simdjson"] = anchor_ms / reading_ms;
}
BENCHMARK(BM_StrictReadingOfACatalogue)->Unit(benchmark::kMillisecond);

// Data directories are made once per size: writing thousands of files is not the game's work.
const bench::CachedLevels &Cached(int levels) {
    static std::map<int, std::unique_ptr<bench::CachedLevels>> made;
    auto &slot = made[levels];
    if (!slot) {
        slot = std::make_unique<bench::CachedLevels>(levels);
    }
    return *slot;
}

void BM_WarmListing(benchmark::State &state) {
    const int downloaded = static_cast<int>(state.range(0));
    const bench::CachedLevels &cached = Cached(downloaded);
    const size_t all = bench::BuiltInLevelCount() + static_cast<size_t>(downloaded);
    double wall_ms = 0, longest_frame_ms = 0, teardown_ms = 0;
    int frames = 0;
    for (auto _ : state) {
        std::unique_ptr<bench::GameRun> run;
        wall_ms = bench::WallMs([&] {
            run = std::make_unique<bench::GameRun>(bench::ScreenKind::Window, cached.Path());
            run->paced = true;
            if (!run->IsValid() || !run->FramesUntil([&] { return run->MenuListsAll(all); })) {
                state.SkipWithError("the menu never listed every cached level");
                return;
            }
        });
        frames = run->Frames();
        longest_frame_ms = run->LongestFrameMs();
        teardown_ms = bench::WallMs([&] { run.reset(); });
    }
    const std::string &preview = cached.PreviewBytes();
    double anchor_ms = bench::WallMs([&] {
        for (int i = 0; i < downloaded; ++i) {
            benchmark::DoNotOptimize(ImageDecoder::Decode(
                {reinterpret_cast<const std::uint8_t *>(preview.data()), preview.size()}));
        }
    });
    state.counters["frames"] = frames;
    state.counters["listed_ms"] = wall_ms;
    state.counters["anchor_decode_ms"] = anchor_ms;
    state.counters["ratio"] = wall_ms / anchor_ms;
    state.counters["ms_per_level"] = wall_ms / downloaded;
    state.counters["longest_frame_ms"] = longest_frame_ms;
    state.counters["teardown_ms"] = teardown_ms;
}
BENCHMARK(BM_WarmListing)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
