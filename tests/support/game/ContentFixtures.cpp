/*
 * Generates test pictures in memory and assembles catalogue JSON as text. Pictures go from a drawn
 * SDL surface through an encoder into a byte string; gradient pictures are also kept in a cache
 * keyed by size, seed and format, while striped ones are encoded on each call. Level objects are
 * built one at a time and then joined into an array.
 */
#include "tests/support/game/ContentFixtures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <stdexcept>
#include <tuple>

namespace content_fixtures {
namespace {

// The caller owns the returned surface; EncodeSurface frees it.
SDL_Surface *GradientSurface(int width, int height, int seed) {
    SDL_Surface *surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        throw std::runtime_error(std::string("SDL_CreateRGBSurface: ") + SDL_GetError());
    }
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, since SDL may pad a row beyond width * 4 bytes.
        auto *row = static_cast<Uint8 *>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            // The cast wraps at 256, so the gradient repeats: with seed 0, x = 40 gives 280,
            // stored as 24.
            row[x * 4 + 0] = static_cast<Uint8>(x * 7 + seed * 31);
            row[x * 4 + 1] = static_cast<Uint8>(y * 5 + seed * 17);
            row[x * 4 + 2] = static_cast<Uint8>((x + y) * 3 + seed);
            row[x * 4 + 3] = 255;
        }
    }
    return surface;
}

SDL_Surface *StripedSurface(int width, int height) {
    // The gradient supplies the opaque alpha; its three colour channels are then overwritten.
    SDL_Surface *surface = GradientSurface(width, height, 0);
    for (int y = 0; y < height; ++y) {
        auto *row = static_cast<Uint8 *>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            Uint8 grey = x % 2 ? 255 : 0;
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = grey;
        }
    }
    return surface;
}

// Encodes and frees `surface`.
std::string EncodeSurface(SDL_Surface *surface, bool jpeg) {
    const int width = surface->w, height = surface->h;
    // Room for the raw RGBA size plus 4096 bytes of format overhead, which matters for tiny
    // pictures: 12 x 10 gives 480 + 4096 = 4576 bytes.
    std::vector<char> buffer(static_cast<size_t>(width) * height * 4 + 4096);
    SDL_RWops *out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 after out tells SDL_image not to close the stream, because its position is read next
    // as the encoded size.
    int failed = jpeg ? IMG_SaveJPG_RW(surface, out, 0, 90) : IMG_SavePNG_RW(surface, out, 0);
    Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    // Freed before the result is checked, so the surface is released on failure too.
    SDL_FreeSurface(surface);
    if (failed || size <= 0) {
        throw std::runtime_error(std::string("encoding a test picture failed: ") + SDL_GetError());
    }
    return std::string(buffer.data(), static_cast<size_t>(size));
}

std::string EncodeOnce(int width, int height, int seed, bool jpeg) {
    return EncodeSurface(GradientSurface(width, height, seed), jpeg);
}

// Each picture is encoded once per test program: full-size level pictures take a while.
std::string Encode(int width, int height, int seed, bool jpeg) {
    // The map has no lock, so calls must come from one thread at a time. If encoding throws,
    // nothing is stored and the next call tries again.
    static std::map<std::tuple<int, int, int, bool>, std::string> encoded;
    auto key = std::make_tuple(width, height, seed, jpeg);
    auto it = encoded.find(key);
    if (it == encoded.end()) {
        it = encoded.emplace(key, EncodeOnce(width, height, seed, jpeg)).first;
    }
    return it->second;
}

} // namespace

std::string PngBytes(int width, int height, int seed) {
    return Encode(width, height, seed, false);
}

std::string JpegBytes(int width, int height, int seed) {
    return Encode(width, height, seed, true);
}

std::string StripedPngBytes(int width, int height) {
    return EncodeSurface(StripedSurface(width, height), false);
}

std::string LevelJson(int id, const LevelUrls &urls, double average_time, int differences,
                      int points) {
    std::string diffs;
    for (int i = 0; i < differences; ++i) {
        // Five differences start at x = -400, -220, -40, 140 and 320.
        int x = -400 + i * 180;
        std::string dots;
        for (int p = 0; p < points; ++p) {
            // Dots are 20 apart and alternate between two heights. The first difference with three
            // points gets (-400,-80), (-380,-130) and (-360,-80), a triangle around its centre
            // (-380,-100).
            dots += std::string(p ? "," : "") + "{\"x\":" + std::to_string(x + p * 20) +
                    ",\"y\":" + std::to_string(-80 - (p % 2) * 50) + "}";
        }
        diffs += std::string(i ? "," : "") + "{\"center\":{\"x\":" + std::to_string(x + 20) +
                 ",\"y\":-100},\"dots\":[" + dots + "]}";
    }
    // The URLs are inserted without JSON escaping, so they must not contain quotes or backslashes.
    std::string text =
        "{\"id\":" + std::to_string(id) + ",\"level\":" + std::to_string(id) +
        ",\"upper_image_url\":\"" + urls.upper + "\",\"lower_image_url\":\"" + urls.lower +
        "\",\"preview_image_url\":\"" + urls.preview +
        "\",\"gold_standard\":{\"max_hints\":0,\"max_mistakes\":1,\"max_seconds\":60},"
        "\"silver_standard\":{\"max_hints\":1,\"max_mistakes\":3,\"max_seconds\":120},"
        "\"diffs_arr\":[" +
        diffs + "]";
    // Zero or a negative time leaves the field out altogether rather than writing it as 0.
    if (average_time > 0) {
        text += ",\"average_time\":" + std::to_string(average_time);
    }
    return text + "}";
}

std::string Catalogue(const std::vector<std::string> &level_objects) {
    std::string text = "[";
    for (size_t i = 0; i < level_objects.size(); ++i) {
        // The separator goes before each object except the first, so an empty list gives "[]".
        text += (i ? ",\n" : "") + level_objects[i];
    }
    return text + "]";
}

} // namespace content_fixtures
