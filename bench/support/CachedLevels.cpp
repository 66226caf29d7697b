/*
 * Writes a complete set of cached level files into a temporary directory, so that a game started
 * on it finds its content locally. The catalogue and the files on disk are generated from the same
 * id range and the same address helper, which keeps them in agreement. Change either side only
 * together with the other.
 */
#include "bench/support/CachedLevels.h"

#include "game/content/TimeUpdater.h"
#include "tests/support/game/ContentFixtures.h"

#include <fstream>
#include <vector>

namespace bench {

namespace {

namespace fs = std::filesystem;
using namespace content_fixtures;

// Downloaded ids start past the built-in ones: a repeated id is not listed.
constexpr int FIRST_ID = 100001;

std::string Url(int id, const char *name, const char *extension) {
    return "https://cdn.example/levels/" + std::to_string(id) + "/" + name + extension + "?v=2";
}

// A plain write: setting up thousands of files needs none of the atomic write's flushes.
void WriteFile(const fs::path &path, const std::string &content) {
    std::ofstream(path, std::ios::binary) << content;
}

} // namespace

std::string CachedLevels::Catalogue(int levels, int points) {
    std::vector<std::string> objects;
    objects.reserve(static_cast<size_t>(levels));
    // Three levels get ids 100001 to 100003; the first has an average time of 40.5 + 1 = 41.5.
    for (int id = FIRST_ID; id < FIRST_ID + levels; ++id) {
        objects.push_back(LevelJson(
            id, {Url(id, "upper", ".png"), Url(id, "lower", ".jpg"), Url(id, "preview", ".jpg")},
            40.5 + id % 50, 5, points));
    }
    // The qualifier is needed: plain Catalogue would name this member function.
    return content_fixtures::Catalogue(objects);
}

CachedLevels::CachedLevels(int levels)
    : levels_(levels), preview_(JpegBytes(216, 200)), catalogue_(Catalogue(levels)) {
    WriteFile(data_ / "levels.json", catalogue_);
    WriteFile(data_ / "lastUpdate.txt", TimeUpdater::Format(TimeUpdater::CurrentLocalTime()));
    std::string upper = PngBytes(108, 100);
    std::string lower = JpegBytes(108, 100);
    for (int id = FIRST_ID; id < FIRST_ID + levels; ++id) {
        fs::path folder = data_ / ("Levels/" + std::to_string(id));
        fs::create_directories(folder);
        WriteFile(folder / "upper_image.png", upper);
        WriteFile(folder / "lower_image.jpg", lower);
        WriteFile(folder / "preview_image.jpg", preview_);
        // Each marker repeats the address the catalogue gives for that picture, extension
        // included.
        WriteFile(folder / "upper_last_downloaded.txt", Url(id, "upper", ".png"));
        WriteFile(folder / "lower_last_downloaded.txt", Url(id, "lower", ".jpg"));
        WriteFile(folder / "preview_last_downloaded.txt", Url(id, "preview", ".jpg"));
    }
}

} // namespace bench
