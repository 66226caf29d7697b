// Fuzz target: a level catalogue from a hostile server, through everything the game does with
// one before a level is shown: the strict reading into both record kinds, the listable rule and
// the triangulation of every listed outline, and the diagnostics panel's loose reading. Outcome
// for any input: records or JsonReadError; never a crash or a sanitizer report.
#include "engine/io/JsonReadError.h"
#include "engine/physics/Triangulator.h"
#include "game/content/LevelCatalogue.h"
#include "game/content/Leveldata.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void TriangulateOutlines(const LevelList &levels) {
    for (const auto &level : levels) {
        for (const LevelDiffs &diff : level->DiffsArray) {
            std::vector<Vec2> outline;
            for (const LevelCoord &dot : diff.Dots) {
                outline.push_back({static_cast<float>(dot.X), static_cast<float>(dot.Y)});
            }
            Triangulator::Triangulate(outline);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        LevelList built_in = LevelCatalogue::ListableOnly(LevelCatalogue::ReadPreLevelInfos(text));
        LevelList downloaded =
            LevelCatalogue::ListableOnly(LevelCatalogue::ReadLevelInfos(text), built_in);
        TriangulateOutlines(downloaded);
    } catch (const JsonReadError &) {
    }
    try {
        Leveldata::Read(text);
    } catch (const JsonReadError &) {
    }
    return 0;
}
