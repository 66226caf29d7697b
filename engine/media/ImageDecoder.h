// ImageDecoder: PNG and JPEG bytes (or files) into CPU textures, 8-bit RGBA rows top to bottom,
// with libpng and libjpeg, turned upright as a JPEG's EXIF orientation says (as image viewers do). Needs
// no window and no renderer. Other formats are refused, so a damaged or hostile file only ever
// reaches the two decoders we ship.
// The header is read first: a picture wider or taller than max_side (when given) is refused
// before any pixel memory is allocated.
// Two forms: Decode/LoadFile throw DecodeError (the content code catches it); TryDecode and
// TryLoadFile return nullptr instead. Thread: any; decodes may run on several threads at once.
#pragma once

#include "engine/media/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class ImageDecoder {
public:
    // Decodes PNG or JPEG bytes; `name` becomes the texture's name and appears in errors.
    // max_side 0: any size the decoders take.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes,
                                           const std::string &name = "", int max_side = 0);
    // Reads and decodes a whole file; the texture is named after the path.
    static std::shared_ptr<Texture> LoadFile(const std::string &path, int max_side = 0);
    // As above, nullptr instead of an exception.
    static std::shared_ptr<Texture> TryDecode(std::span<const std::uint8_t> bytes,
                                              const std::string &name = "",
                                              int max_side = 0) noexcept;
    static std::shared_ptr<Texture> TryLoadFile(const std::string &path, int max_side = 0) noexcept;

    // The whole content of a file; throws DecodeError when it cannot be read.
    static std::vector<std::uint8_t> ReadFileBytes(const std::string &path);
};
