// Fuzz target: picture bytes from a hostile server. The header reader must never read past the
// bytes nor trust what they claim; small pictures it accepts go on to the decoders with a small
// bound, as a preview would. Never a crash, a sanitizer report or a large allocation.
#include "engine/media/ImageDecoder.h"
#include "engine/media/PictureHeader.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {
constexpr int MAX_SIDE = 256; // keeps each decode cheap
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    if (std::optional<PictureHeader> header = PictureHeader::Read(bytes)) {
        if (header->width <= MAX_SIDE && header->height <= MAX_SIDE) {
            ImageDecoder::TryDecode(bytes, "fuzz", MAX_SIDE);
        }
    }
    return 0;
}
