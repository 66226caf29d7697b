// IoBench: costs of the io layer on this machine: strict reading of a large level catalogue on
// the main thread, one committed preference change, one atomic replace of a small saved file.
#include "engine/io/AtomicFile.h"
#include "engine/io/JsonDocument.h"
#include "engine/io/JsonObjectReader.h"
#include "engine/io/PreferenceStore.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {
struct Point {
    double x, y;
};
// gold and silver hold their three limits in the order of the keys array in ReadLevel: hints,
// mistakes, seconds. So gold[2] is 60.5 for the text Catalogue writes.
struct Level {
    int32_t id, level;
    std::string upper, lower, preview;
    float gold[3], silver[3];
    std::vector<std::vector<Point>> diffs;
    double average;
};

// Builds the text by plain concatenation, so the reader under test takes no part in making its own
// input. The result depends only on levels, and zero levels give the valid empty array []. Every
// field ReadLevel requires must be written here under the same key.
std::string Catalogue(int levels) {
    std::string text = "[";
    for (int i = 0; i < levels; ++i) {
        if (i)
            text += ",";
        std::string n = std::to_string(i);
        text += "{\"id\":" + n + ",\"level\":" + n +
                ",\"upper_image_url\":\"https://cdn.example/levels/" + n + "/a.jpg?v=2\"" +
                ",\"lower_image_url\":\"https://cdn.example/levels/" + n + "/b.jpg?v=2\"" +
                ",\"preview_image_url\":\"https://cdn.example/levels/" + n + "/p.jpg\"" +
                ",\"gold_standard\":{\"max_hints\":0,\"max_mistakes\":1,\"max_seconds\":60.5}" +
                ",\"silver_standard\":{\"max_hints\":1,\"max_mistakes\":3,\"max_seconds\":120}" +
                ",\"diffs_arr\":[";
        for (int d = 0; d < 5; ++d) {
            text += std::string(d ? "," : "") + "{\"center\":{\"x\":12.5,\"y\":-340.25},\"dots\":[";
            // std::to_string prints a double with six decimals, so p = 2 gives x 20.500000 and y
            // -15.000000. These longer numbers make up much of the text and of the number parsing.
            for (int p = 0; p < 12; ++p)
                text += std::string(p ? "," : "") + "{\"x\":" + std::to_string(p * 10.25) +
                        ",\"y\":" + std::to_string(-p * 7.5) + "}";
            text += "]}";
        }
        // The sum is an integer and the fraction is appended as text: level 0 gets 40.5, level 49
        // gets 89.5 and level 50 starts again at 40.5.
        text += "],\"average_time\":" + std::to_string(40 + i % 50) + ".5}";
    }
    return text + "]";
}

// Looks up each field by key and copies it into an owning Level, so the result does not depend on
// the document staying alive.
Level ReadLevel(const JsonObjectReader &r) {
    Level level;
    level.id = r.RequiredInt32("id");
    level.level = r.RequiredInt32("level");
    level.upper = r.RequiredString("upper_image_url");
    level.lower = r.RequiredString("lower_image_url");
    level.preview = r.RequiredString("preview_image_url");
    const char *keys[3] = {"max_hints", "max_mistakes", "max_seconds"};
    JsonObjectReader gold = r.RequiredObject("gold_standard");
    JsonObjectReader silver = r.RequiredObject("silver_standard");
    for (int k = 0; k < 3; ++k) {
        level.gold[k] = gold.RequiredFloat(keys[k]);
        level.silver[k] = silver.RequiredFloat(keys[k]);
    }
    for (const JsonObjectReader &diff : r.RequiredObjectArray("diffs_arr")) {
        // The centre has no place in Level: its x is read for the cost of the lookup and dropped,
        // and its y is not read.
        diff.RequiredObject("center").RequiredDouble("x");
        std::vector<Point> dots;
        for (const JsonObjectReader &dot : diff.RequiredObjectArray("dots"))
            dots.push_back({dot.RequiredDouble("x"), dot.RequiredDouble("y")});
        level.diffs.push_back(std::move(dots));
    }
    level.average = r.OptionalDouble("average_time", 0);
    return level;
}

// The text is made before the timed loop. Each iteration parses it afresh and copies out every
// level, and freeing the document and the levels is timed too, as both are local to the loop body.
void BM_StrictReadCatalogue(benchmark::State &state) {
    const std::string text = Catalogue(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        JsonDocument doc = JsonDocument::Parse(text);
        std::vector<Level> levels;
        for (const JsonObjectReader &r : JsonObjectReader::ObjectsOf(doc.Root()))
            levels.push_back(ReadLevel(r));
        benchmark::DoNotOptimize(levels.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["catalogue_MB"] = static_cast<double>(text.size()) / 1e6;
}
// Two sizes, so that the byte rates can be compared: similar rates mean the cost grows linearly
// with the catalogue.
BENCHMARK(BM_StrictReadCatalogue)->Arg(100)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_PreferenceSetInt(benchmark::State &state) {
    TempDir dir;
    PreferenceStore store(dir / "prefs.sqlite");
    int32_t i = 0;
    // The value changes on each pass, so every call has a real change to store and none repeats
    // the value already there.
    for (auto _ : state)
        store.SetInt("Level_Progress", ++i);
}
BENCHMARK(BM_PreferenceSetInt)->Unit(benchmark::kMicrosecond);

void BM_PreferenceGetInt(benchmark::State &state) {
    TempDir dir;
    PreferenceStore store(dir / "prefs.sqlite");
    // Stored beforehand so that the timed lookups find a value instead of falling back to the
    // default 0.
    store.SetInt("Level_Progress", 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("Level_Progress", 0));
}
BENCHMARK(BM_PreferenceGetInt)->Unit(benchmark::kMicrosecond);

void BM_AtomicWriteSavedLevel(benchmark::State &state) {
    TempDir dir;
    const std::string record = R"({"current_diffrences":2,"current_hint_use":1,)"
                               R"("current_mistakes_made":0,"current_seconds":41.5,)"
                               R"("isfirst_time":false,"diff_index":[true,true,true,false,false],)"
                               R"("levelTag":"Unsolved","medal_index":0,"current_magglass":0})";
    // The path stays the same, so the first pass creates the file and each later one replaces an
    // existing file.
    for (auto _ : state)
        AtomicFile::Write(dir / "CurrentData.json", record);
}
BENCHMARK(BM_AtomicWriteSavedLevel)->Unit(benchmark::kMicrosecond);
} // namespace

namespace {
// Times the parse alone on the text BM_StrictReadCatalogue uses; at 3000 levels the difference
// between the two is the cost of the field lookups and copies in ReadLevel.
void BM_ParseCatalogueOnly(benchmark::State &state) {
    const std::string text = Catalogue(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        JsonDocument doc = JsonDocument::Parse(text);
        benchmark::DoNotOptimize(doc.Root());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseCatalogueOnly)->Arg(3000)->Unit(benchmark::kMillisecond);
} // namespace
