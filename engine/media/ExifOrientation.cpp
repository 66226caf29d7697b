/*
 * Walks a JPEG's segments to the first Exif block, reads the orientation from the TIFF data inside
 * it, and rearranges a decoded texture to match. Read finds the value and Apply uses it; they
 * share no state, so the caller carries the value from one to the other. A failed check yields
 * UPRIGHT, which Apply treats as nothing to do.
 */
#include "engine/media/ExifOrientation.h"

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr std::uint8_t MARKER = 0xFF;
constexpr std::uint8_t START_OF_IMAGE = 0xD8;
constexpr std::uint8_t START_OF_SCAN = 0xDA;
constexpr std::uint8_t APP1 = 0xE1;
constexpr std::uint16_t ORIENTATION_TAG = 0x0112;
constexpr std::uint16_t TYPE_SHORT = 3;
constexpr size_t IFD_ENTRY_SIZE = 12;

// Reads inside one byte range only, in the TIFF block's byte order.
class TiffReader {
public:
    TiffReader(std::span<const std::uint8_t> bytes, bool big_endian)
        : bytes_(bytes), big_endian_(big_endian) {}
    // Bytes 01 12 read as 0x0112 in big-endian order, and 12 01 give the same value in
    // little-endian order.
    std::optional<std::uint16_t> U16(size_t at) const {
        if (at + 2 > bytes_.size()) {
            return std::nullopt;
        }
        return big_endian_ ? static_cast<std::uint16_t>(bytes_[at] << 8 | bytes_[at + 1])
                           : static_cast<std::uint16_t>(bytes_[at + 1] << 8 | bytes_[at]);
    }
    // Joins two U16 reads: the high half comes first in big-endian data and second in
    // little-endian data. If either half is out of range, there is no value.
    std::optional<std::uint32_t> U32(size_t at) const {
        auto high = U16(big_endian_ ? at : at + 2);
        auto low = U16(big_endian_ ? at + 2 : at);
        if (!high || !low) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(*high) << 16 | *low;
    }

private:
    std::span<const std::uint8_t> bytes_;
    bool big_endian_;
};

// The orientation entry of IFD0 in a TIFF block ("II*\0" or "MM\0*").
int OrientationInTiff(std::span<const std::uint8_t> tiff) {
    if (tiff.size() < 8) {
        return ExifOrientation::UPRIGHT;
    }
    bool big_endian = tiff[0] == 'M' && tiff[1] == 'M';
    if (!big_endian && !(tiff[0] == 'I' && tiff[1] == 'I')) {
        return ExifOrientation::UPRIGHT;
    }
    TiffReader read(tiff, big_endian);
    // The offset of IFD0 is counted from the start of the TIFF block. One that points outside the
    // block leaves count empty, which the next check catches.
    auto ifd = read.U32(4);
    auto count = ifd ? read.U16(*ifd) : std::nullopt;
    if (read.U16(2) != 42 || !count) {
        return ExifOrientation::UPRIGHT;
    }
    for (size_t i = 0; i < *count; ++i) {
        // Entries follow the 2-byte count: with the IFD at 8, entry 1 starts at 8 + 2 + 12 = 22.
        size_t entry = *ifd + 2 + i * IFD_ENTRY_SIZE;
        auto tag = read.U16(entry);
        if (!tag) {
            break; // the entry runs past the block
        }
        if (*tag != ORIENTATION_TAG) {
            continue;
        }
        // An entry holds tag, type, count and value at offsets 0, 2, 4 and 8. A SHORT fills the
        // first two bytes of the value field in either byte order, so U16 fits both.
        auto value = read.U16(entry + 8);
        if (read.U16(entry + 2) != TYPE_SHORT || !value || *value < 1 ||
            *value > ExifOrientation::MAX_VALUE) {
            return ExifOrientation::UPRIGHT;
        }
        return *value;
    }
    return ExifOrientation::UPRIGHT;
}

// Where output pixel (x, y) of the upright picture comes from in the stored one (w x h).
std::pair<int, int> SourceOf(int orientation, int x, int y, int w, int h) {
    // For orientation 6 and a stored 4 x 3 picture, output (0, 0) comes from (0, 2), the bottom
    // left: a quarter turn clockwise.
    switch (orientation) {
    case 2:
        return {w - 1 - x, y};
    case 3:
        return {w - 1 - x, h - 1 - y};
    case 4:
        return {x, h - 1 - y};
    case 5:
        return {y, x};
    case 6:
        return {y, h - 1 - x};
    case 7:
        return {w - 1 - y, h - 1 - x};
    case 8:
        return {w - 1 - y, x};
    default:
        return {x, y};
    }
}

} // namespace

int ExifOrientation::Read(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != MARKER || bytes[1] != START_OF_IMAGE) {
        return UPRIGHT;
    }
    size_t at = 2;
    // Segments up to the image data: marker, type, 16-bit big-endian length (which counts itself).
    while (at + 4 <= bytes.size() && bytes[at] == MARKER) {
        std::uint8_t type = bytes[at + 1];
        if (type == START_OF_SCAN) {
            break;
        }
        size_t length = static_cast<size_t>(bytes[at + 2] << 8 | bytes[at + 3]);
        // A length under 2 would make length - 2 wrap around below.
        if (length < 2 || at + 2 + length > bytes.size()) {
            break;
        }
        std::span<const std::uint8_t> body = bytes.subspan(at + 4, length - 2);
        if (type == APP1 && body.size() >= 6 && std::memcmp(body.data(), "Exif\0\0", 6) == 0) {
            return OrientationInTiff(body.subspan(6));
        }
        // The length leaves out the two marker bytes: a segment at 2 with length 16 puts the next
        // marker at 20.
        at += 2 + length;
    }
    return UPRIGHT;
}

void ExifOrientation::Apply(Texture &texture, int orientation) {
    const int w = texture.width;
    const int h = texture.height;
    if (orientation < 2 || orientation > MAX_VALUE || w <= 0 || h <= 0 ||
        texture.rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        return;
    }
    const bool swaps = orientation >= 5;
    const int out_w = swaps ? h : w;
    const int out_h = swaps ? w : h;
    // A second buffer is needed because writing into the source would overwrite pixels still to be
    // read.
    std::vector<std::uint8_t> turned(texture.rgba.size());
    for (int y = 0; y < out_h; ++y) {
        for (int x = 0; x < out_w; ++x) {
            auto [sx, sy] = SourceOf(orientation, x, y, w, h);
            std::memcpy(&turned[(static_cast<size_t>(y) * out_w + x) * 4],
                        &texture.rgba[(static_cast<size_t>(sy) * w + sx) * 4], 4);
        }
    }
    texture.rgba = std::move(turned);
    texture.width = out_w;
    texture.height = out_h;
}
