/*
 * Builds a TIFF block holding one two-entry directory, wraps it in an APP1 segment and splices
 * that into a JPEG behind its first two bytes. The TIFF fields follow the chosen byte order, while
 * the segment's own length is big-endian in either case.
 */
#include "tests/support/ExifJpeg.h"

namespace exif_jpeg {
namespace {

void Put16(std::vector<std::uint8_t> &out, unsigned v, bool big_endian) {
    if (big_endian) {
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    } else {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
}

void Put32(std::vector<std::uint8_t> &out, unsigned v, bool big_endian) {
    // The half that stands first in the file is written first: 8 becomes 00 00 00 08 big-endian
    // and 08 00 00 00 little-endian.
    Put16(out, big_endian ? v >> 16 : v & 0xFFFF, big_endian);
    Put16(out, big_endian ? v & 0xFFFF : v >> 16, big_endian);
}

} // namespace

std::vector<std::uint8_t> App1Segment(int orientation, bool big_endian) {
    std::vector<std::uint8_t> tiff;
    tiff.push_back(big_endian ? 'M' : 'I');
    tiff.push_back(big_endian ? 'M' : 'I');
    Put16(tiff, 42, big_endian);
    Put32(tiff, 8, big_endian); // IFD0 right after the header
    Put16(tiff, 2, big_endian); // two entries: a resolution unit first, then the orientation
    Put16(tiff, 0x0128, big_endian);
    Put16(tiff, 3, big_endian);
    Put32(tiff, 1, big_endian);
    Put16(tiff, 2, big_endian);
    Put16(tiff, 0, big_endian);
    Put16(tiff, 0x0112, big_endian);
    Put16(tiff, 3, big_endian);
    Put32(tiff, 1, big_endian);
    Put16(tiff, static_cast<unsigned>(orientation), big_endian);
    // A 16-bit value fills only the first half of the entry's four-byte value field; this pads the
    // rest.
    Put16(tiff, 0, big_endian);
    Put32(tiff, 0, big_endian); // no next IFD

    std::vector<std::uint8_t> segment{0xFF, 0xE1};
    // The length counts itself and the Exif mark but not the FF E1 marker: the TIFF block has 8 +
    // 2 + 2 * 12 + 4 = 38 bytes, so 46 is written.
    Put16(segment, static_cast<unsigned>(2 + 6 + tiff.size()), true);
    for (char c : std::string("Exif\0\0", 6)) {
        segment.push_back(static_cast<std::uint8_t>(c));
    }
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    return segment;
}

std::string WithOrientation(const std::string &jpeg, int orientation, bool big_endian) {
    std::vector<std::uint8_t> segment = App1Segment(orientation, big_endian);
    return jpeg.substr(0, 2) + std::string(segment.begin(), segment.end()) + jpeg.substr(2);
}

} // namespace exif_jpeg
