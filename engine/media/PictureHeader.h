// PictureHeader: what PNG or JPEG bytes say about themselves before any pixel is decoded: the
// format, the size in pixels, and whether the data runs on to the format's end marker (a body
// cut off without a length leaves a JPEG that the decoder would quietly pad with grey). Reads
// only the bytes given, never past them, and never allocates by what the header claims.
// Thread: any (a plain value and a pure function).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

struct PictureHeader {
    enum class Format { Png, Jpeg };

    Format format = Format::Png;
    int width = 0;
    int height = 0;
    // PNG: an IEND chunk follows; JPEG: an end-of-image marker follows the first scan.
    bool complete = false;

    // The header of bytes; nothing when they are neither PNG nor JPEG, or the header is damaged
    // (cut short, a size of zero or beyond 2^31 - 1).
    static std::optional<PictureHeader> Read(std::span<const std::uint8_t> bytes);
};
