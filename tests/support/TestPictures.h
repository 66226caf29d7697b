// TestPictures: picture files that a hostile content server could send, built byte by byte: a
// valid PNG of any size that costs almost nothing to store (one bit per pixel, all black).
// Thread: any.
#pragma once

#include <string>

namespace test_pictures {

// A valid width x height PNG, one bit per pixel, all black: about 60 KB for 20000 x 20000
// pixels, which decode to 1.6 GB of RGBA.
std::string BlankPng(int width, int height);

} // namespace test_pictures
