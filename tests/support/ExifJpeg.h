// ExifJpeg: JPEG bytes with an EXIF orientation block, as a phone camera writes them, for the
// decoder's and the game's tests. Thread: any.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace exif_jpeg {

// `jpeg` (a whole JPEG file) with an APP1 "Exif" segment carrying `orientation` put right after
// its start marker; the TIFF block in Motorola (big-endian) or Intel byte order.
std::string WithOrientation(const std::string &jpeg, int orientation, bool big_endian = false);
// The APP1 segment alone (marker included), for tests that damage it.
std::vector<std::uint8_t> App1Segment(int orientation, bool big_endian = false);

} // namespace exif_jpeg
