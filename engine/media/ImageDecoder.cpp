#include "engine/media/ImageDecoder.h"

#include "engine/media/DecodeError.h"
#include "engine/media/ExifOrientation.h"
#include "engine/media/PictureHeader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <string>

namespace {

void InitialiseDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

struct SurfaceDeleter {
    void operator()(SDL_Surface *surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct RwDeleter {
    void operator()(SDL_RWops *rw) const { SDL_RWclose(rw); }
};

DecodeError Failure(const std::string &name, const std::string &reason) {
    return DecodeError("cannot decode picture '" + name + "': " + reason);
}

// A picture the header says is larger than max_side on a side never reaches the decoders.
void CheckSize(std::span<const std::uint8_t> bytes, const std::string &name, int max_side) {
    if (max_side <= 0) {
        return;
    }
    std::optional<PictureHeader> header = PictureHeader::Read(bytes);
    if (!header) {
        throw Failure(name, "neither PNG nor JPEG, or its header is damaged");
    }
    if (header->width > max_side || header->height > max_side) {
        throw Failure(name, std::to_string(header->width) + " x " + std::to_string(header->height) +
                                " pixels, more than the " + std::to_string(max_side) + " x " +
                                std::to_string(max_side) + " allowed");
    }
}

SurfacePtr DecodeSurface(std::span<const std::uint8_t> bytes, const std::string &name,
                         int max_side) {
    if (bytes.empty()) {
        throw Failure(name, "no data");
    }
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        throw Failure(name, "data too large");
    }
    CheckSize(bytes, name, max_side);
    InitialiseDecoders();
    std::unique_ptr<SDL_RWops, RwDeleter> rw(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!rw) {
        throw Failure(name, SDL_GetError());
    }
    SDL_Surface *decoded = nullptr;
    if (IMG_isPNG(rw.get())) {
        decoded = IMG_LoadPNG_RW(rw.get());
    } else if (IMG_isJPG(rw.get())) {
        decoded = IMG_LoadJPG_RW(rw.get());
    } else {
        throw Failure(name, "neither PNG nor JPEG");
    }
    if (!decoded) {
        throw Failure(name, IMG_GetError());
    }
    SurfacePtr source(decoded);
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        throw Failure(name, SDL_GetError());
    }
    return rgba;
}

} // namespace

std::shared_ptr<Texture> ImageDecoder::Decode(std::span<const std::uint8_t> bytes,
                                              const std::string &name, int max_side) {
    SurfacePtr surface = DecodeSurface(bytes, name, max_side);
    auto texture = std::make_shared<Texture>();
    texture->name = name;
    texture->width = surface->w;
    texture->height = surface->h;
    const size_t row_bytes = static_cast<size_t>(surface->w) * 4;
    texture->rgba.resize(row_bytes * static_cast<size_t>(surface->h));
    if (SDL_LockSurface(surface.get()) != 0) {
        throw Failure(name, SDL_GetError());
    }
    const auto *pixels = static_cast<const std::uint8_t *>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(texture->rgba.data() + row_bytes * static_cast<size_t>(y),
                    pixels + static_cast<size_t>(surface->pitch) * static_cast<size_t>(y),
                    row_bytes);
    }
    SDL_UnlockSurface(surface.get());
    // Camera JPEGs store the sensor's rows and say in EXIF how to turn them upright.
    ExifOrientation::Apply(*texture, ExifOrientation::Read(bytes));
    return texture;
}

std::vector<std::uint8_t> ImageDecoder::ReadFileBytes(const std::string &path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw DecodeError("cannot read '" + path + "': no such file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw DecodeError("cannot read '" + path + "': not readable");
    }
    // One read of the whole file: music clips run to megabytes, read byte by byte they cost
    // milliseconds each.
    std::vector<std::uint8_t> bytes(static_cast<size_t>(std::filesystem::file_size(path, error)));
    if (error || !in.read(reinterpret_cast<char *>(bytes.data()),
                          static_cast<std::streamsize>(bytes.size()))) {
        throw DecodeError("cannot read '" + path + "': read failed");
    }
    return bytes;
}

std::shared_ptr<Texture> ImageDecoder::LoadFile(const std::string &path, int max_side) {
    return Decode(ReadFileBytes(path), path, max_side);
}

std::shared_ptr<Texture> ImageDecoder::TryDecode(std::span<const std::uint8_t> bytes,
                                                 const std::string &name, int max_side) noexcept {
    try {
        return Decode(bytes, name, max_side);
    } catch (const std::exception &) {
        return nullptr;
    }
}

std::shared_ptr<Texture> ImageDecoder::TryLoadFile(const std::string &path, int max_side) noexcept {
    try {
        return LoadFile(path, max_side);
    } catch (const std::exception &) {
        return nullptr;
    }
}
