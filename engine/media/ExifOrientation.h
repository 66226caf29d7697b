// ExifOrientation: the orientation a JPEG's EXIF block gives (how the stored pixels must be
// turned to show the picture upright, as phone cameras write it), and the turn itself on a
// decoded texture. Only the first APP1 "Exif" segment before the image data is read; the walk is
// bounded by the bytes given, so a damaged or hostile header gives "upright" (1), never a fault.
// Thread: any.
#pragma once

#include "engine/media/Texture.h"

#include <cstdint>
#include <span>

class ExifOrientation {
public:
    static constexpr int UPRIGHT = 1;
    // Values 1..8 as EXIF defines them; 5..8 swap width and height.
    static constexpr int MAX_VALUE = 8;

    // The orientation tag of JPEG `bytes`: 1..8, or UPRIGHT when there is none or it is unreadable.
    static int Read(std::span<const std::uint8_t> bytes);
    // Turns and mirrors `texture`'s pixels in place so that they show upright (any value outside
    // 2..8 leaves them as they are).
    static void Apply(Texture &texture, int orientation);
};
