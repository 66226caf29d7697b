#include "engine/media/PictureHeader.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::array<std::uint8_t, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t PNG_CHUNK_OVERHEAD = 12; // length, type, CRC

std::uint32_t Big32(Bytes bytes, size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
}

unsigned Big16(Bytes bytes, size_t at) {
    return unsigned(bytes[at]) << 8 | unsigned(bytes[at + 1]);
}

bool ChunkTypeIs(Bytes bytes, size_t at, const char (&type)[5]) {
    return std::equal(type, type + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

bool ValidSide(std::uint32_t side) {
    return side > 0 && side <= static_cast<std::uint32_t>(std::numeric_limits<int>::max());
}

// Signature, then IHDR first (width, height); complete when the chunk walk reaches IEND.
std::optional<PictureHeader> ReadPng(Bytes bytes) {
    constexpr size_t IHDR_AT = 8, IHDR_LENGTH = 13;
    if (bytes.size() < IHDR_AT + PNG_CHUNK_OVERHEAD + IHDR_LENGTH ||
        Big32(bytes, IHDR_AT) != IHDR_LENGTH || !ChunkTypeIs(bytes, IHDR_AT + 4, "IHDR")) {
        return std::nullopt;
    }
    std::uint32_t width = Big32(bytes, IHDR_AT + 8), height = Big32(bytes, IHDR_AT + 12);
    if (!ValidSide(width) || !ValidSide(height)) {
        return std::nullopt;
    }
    PictureHeader header{PictureHeader::Format::Png, int(width), int(height), false};
    for (size_t at = IHDR_AT; at + PNG_CHUNK_OVERHEAD <= bytes.size();) {
        if (ChunkTypeIs(bytes, at + 4, "IEND")) {
            header.complete = true;
            break;
        }
        size_t length = Big32(bytes, at);
        if (length > bytes.size() - at - PNG_CHUNK_OVERHEAD) {
            break; // the chunk runs past the data: cut short
        }
        at += PNG_CHUNK_OVERHEAD + length;
    }
    return header;
}

bool IsStartOfFrame(unsigned marker) {
    // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

bool HasEndOfImage(Bytes bytes, size_t from) {
    // Scan data escapes 0xFF as FF 00, so FF D9 there can only be the end marker.
    for (size_t at = from; at + 1 < bytes.size(); ++at) {
        if (bytes[at] == 0xff && bytes[at + 1] == 0xd9) {
            return true;
        }
    }
    return false;
}

// SOI, then segments up to the first scan; the frame header gives the size.
std::optional<PictureHeader> ReadJpeg(Bytes bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) {
        return std::nullopt;
    }
    std::optional<PictureHeader> header;
    size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (bytes[at] != 0xff) {
            return std::nullopt;
        }
        while (at + 1 < bytes.size() && bytes[at + 1] == 0xff) {
            ++at; // fill bytes before a marker
        }
        if (at + 1 >= bytes.size()) {
            break;
        }
        unsigned marker = bytes[at + 1];
        at += 2;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            continue; // markers without a length
        }
        if (marker == 0xd9 || at + 2 > bytes.size()) {
            break;
        }
        size_t length = Big16(bytes, at);
        if (length < 2 || length > bytes.size() - at) {
            break;
        }
        if (IsStartOfFrame(marker) && length >= 7 && !header) {
            unsigned height = Big16(bytes, at + 3), width = Big16(bytes, at + 5);
            if (width == 0 || height == 0) {
                return std::nullopt;
            }
            header = PictureHeader{PictureHeader::Format::Jpeg, int(width), int(height), false};
        }
        if (marker == 0xda) {
            if (header) {
                header->complete = HasEndOfImage(bytes, at + length);
            }
            return header;
        }
        at += length;
    }
    return header; // no scan: at most a header, never complete
}

} // namespace

std::optional<PictureHeader> PictureHeader::Read(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= PNG_SIGNATURE.size() &&
        std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), bytes.begin())) {
        return ReadPng(bytes);
    }
    return ReadJpeg(bytes);
}
