// ContentFixtures: real content for the content pipeline's tests: encoded PNG and JPEG pictures
// of a given size, catalogue level objects with five playable differences, and a catalogue of
// such levels whose picture URLs point at a loopback server.
// Thread: the test's thread.
#pragma once

#include <string>
#include <vector>

namespace content_fixtures {

// A width x height picture encoded as PNG (a colour gradient, so every file differs).
std::string PngBytes(int width, int height, int seed = 0);
// A width x height picture encoded as JPEG.
std::string JpegBytes(int width, int height, int seed = 0);
// A width x height PNG of black and white columns one pixel wide: detail that a copy of the
// picture made at a smaller size loses.
std::string StripedPngBytes(int width, int height);

// The URLs of one level's three pictures.
struct LevelUrls {
    std::string upper;
    std::string lower;
    std::string preview;
};

// One catalogue level object: `differences` differences of `points` points each (five of three
// make a playable level), fixed thresholds.
std::string LevelJson(int id, const LevelUrls &urls, double average_time = 0, int differences = 5,
                      int points = 3);
// A catalogue (JSON array) of the given level objects.
std::string Catalogue(const std::vector<std::string> &level_objects);

} // namespace content_fixtures
