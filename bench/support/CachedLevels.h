// CachedLevels: a data directory as a player's phone holds it after the downloads: the local
// catalogue copy of `levels` downloaded levels with a fresh timestamp (so no fetch is due), and
// for every level its three pictures with their markers. Pictures are shared bytes: upper and
// lower at a tenth of 1080 x 1000, previews at a fifth (216 x 200 JPEG).
// Thread: the benchmark's thread.
#pragma once

#include "tests/support/TempDir.h"

#include <filesystem>
#include <string>

namespace bench {

class CachedLevels {
public:
    explicit CachedLevels(int levels);

    const std::filesystem::path &Path() const { return data_.Path(); }
    int Levels() const { return levels_; }
    // The JPEG bytes every level's preview holds.
    const std::string &PreviewBytes() const { return preview_; }
    // The catalogue text stored as levels.json.
    const std::string &CatalogueText() const { return catalogue_; }

    // A catalogue of `levels` downloaded levels (five differences of `points` points each).
    static std::string Catalogue(int levels, int points = 12);

private:
    TempDir data_;
    int levels_;
    std::string preview_;
    std::string catalogue_;
};

} // namespace bench
