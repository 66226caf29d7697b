// ContentBench: costs of the content pipeline on this machine: the strict reading of a 1,000-level
// catalogue (throughput), and a warm start that lists 1,000 cached downloaded levels (marker
// tests on the worker pool and preview decodes on the main thread, no network) into a real grid.
#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectories.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/content/LevelCatalogue.h"
#include "game/content/LevelPreviewDisplayer.h"
#include "game/content/LevelsLoader.h"
#include "game/content/TimeUpdater.h"
#include "game/core/GameManagerData.h"
#include "game/core/ProjectConsts.h"
#include "game/core/StaticRecords.h"
#include "game/menu/LevelIndex.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/ContentFixtures.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace content_fixtures;

constexpr int LEVELS = 1000;

std::string Urls(int id, const char *name, const char *extension) {
    return "https://cdn.example/levels/" + std::to_string(id) + "/" + name + extension + "?v=2";
}

std::string LargeCatalogue(int levels) {
    std::vector<std::string> objects;
    for (int id = 1; id <= levels; ++id) {
        objects.push_back(LevelJson(
            id, {Urls(id, "upper", ".png"), Urls(id, "lower", ".jpg"), Urls(id, "preview", ".jpg")},
            40.5 + id % 50, 5, 12));
    }
    return Catalogue(objects);
}

void BM_StrictReadingOfACatalogue(benchmark::State &state) {
    const std::string text = LargeCatalogue(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        LevelList levels = LevelCatalogue::ReadLevelInfos(text);
        benchmark::DoNotOptimize(levels.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.counters["catalogue_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_StrictReadingOfACatalogue)->Arg(LEVELS)->Unit(benchmark::kMillisecond);

// A data directory as a player's phone holds it after the downloads: the local copy with a
// fresh timestamp, and for every level its three pictures and their markers.
struct CachedLevels {
    TempDir data;
    TempDir assets;

    CachedLevels() {
        std::string catalogue = LargeCatalogue(LEVELS);
        AtomicFile::Write(data / "levels.json", catalogue);
        AtomicFile::Write(data / "lastUpdate.txt",
                          TimeUpdater::Format(TimeUpdater::CurrentLocalTime()));
        std::string upper = PngBytes(108, 100);
        std::string lower = JpegBytes(108, 100);
        // Previews at a fifth of the 1080 x 1000 pictures.
        std::string preview = JpegBytes(216, 200);
        for (int id = 1; id <= LEVELS; ++id) {
            fs::path folder = data / ("Levels/" + std::to_string(id));
            fs::create_directories(folder);
            AtomicFile::Write(folder / "upper_image.png", upper);
            AtomicFile::Write(folder / "lower_image.jpg", lower);
            AtomicFile::Write(folder / "preview_image.jpg", preview);
            AtomicFile::Write(folder / "upper_last_downloaded.txt", Urls(id, "upper", ".png"));
            AtomicFile::Write(folder / "lower_last_downloaded.txt", Urls(id, "lower", ".jpg"));
            AtomicFile::Write(folder / "preview_last_downloaded.txt", Urls(id, "preview", ".jpg"));
        }
    }
};

void BM_WarmStartListsCachedLevels(benchmark::State &state) {
    static CachedLevels cached;
    DataDirectories::SetDataDirectory(cached.data.Path());
    DataDirectories::SetResourcesDirectory(cached.assets.Path());
    ProjectConsts::BackendServerURL = "http://127.0.0.1:1"; // any request would fail
    size_t listed = 0;
    for (auto _ : state) {
        ResetStaticRecords();
        LevelsLoader::levelsLoader_instance.Reset();
        Engine engine;
        SceneObject *canvas = ui::MakeCanvas(engine, "MenuCanvas");
        auto *grid =
            ui::MakePanel(canvas, "LevelsGrid", ui::Fill())->AddComponent<LevelPreviewDisplayer>();
        grid->level_prefab = [](SceneObject *parent) {
            Image *image = ui::MakeImage(parent, "LevelCell", ui::Centered({200, 200}));
            image->Owner()->AddComponent<LevelIndex>();
            return image->Owner();
        };
        engine.CreateObject("LevelsLoader")->AddComponent<LevelsLoader>();
        engine.RunUntil([] { return GameManagerData::tabs_rdy; }, 10000000);
        listed = grid->levels.size();
    }
    state.counters["levels_listed"] = static_cast<double>(listed);
    LevelsLoader::levelsLoader_instance.Reset();
    DataDirectories::SetDataDirectory({});
    DataDirectories::SetResourcesDirectory({});
    ProjectConsts::Reset();
}
BENCHMARK(BM_WarmStartListsCachedLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
