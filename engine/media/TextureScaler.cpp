/*
 * Shrinks a picture by averaging blocks of source pixels, channel by channel. The target size
 * comes first, then each target pixel is mapped back to the source rectangle it covers. The
 * source's rgba must already be filled, because it is read directly.
 */
#include "engine/media/TextureScaler.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<Texture> TextureScaler::ScaledToFit(std::shared_ptr<Texture> source,
                                                    int max_width, int max_height) {
    if (!source || source->width <= 0 || source->height <= 0 || max_width <= 0 ||
        max_height <= 0) {
        return source;
    }
    // The tighter side decides, and 1.0 rules out enlarging: 400x200 into 100x100 gives min(1,
    // 0.25, 0.5) = 0.25, so 100x50.
    double scale = std::min({1.0, static_cast<double>(max_width) / source->width,
                             static_cast<double>(max_height) / source->height});
    if (scale >= 1.0) {
        return source;
    }
    auto scaled = std::make_shared<Texture>();
    scaled->name = source->name;
    scaled->width = std::max(1, static_cast<int>(std::lround(source->width * scale)));
    scaled->height = std::max(1, static_cast<int>(std::lround(source->height * scale)));
    scaled->rgba.resize(static_cast<size_t>(scaled->width) * scaled->height * 4);
    for (int y = 0; y < scaled->height; ++y) {
        // Integer division makes neighbouring spans meet without gap or overlap: 5 source rows
        // onto 2 give rows 0-1 and 2-4.
        int y0 = y * source->height / scaled->height;
        int y1 = std::max(y0 + 1, (y + 1) * source->height / scaled->height);
        for (int x = 0; x < scaled->width; ++x) {
            int x0 = x * source->width / scaled->width;
            int x1 = std::max(x0 + 1, (x + 1) * source->width / scaled->width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t *row =
                    &source->rgba[(static_cast<size_t>(sy) * source->width + x0) * 4];
                for (int sx = x0; sx < x1; ++sx, row += 4) {
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += row[c];
                    }
                }
            }
            unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            std::uint8_t *out = &scaled->rgba[(static_cast<size_t>(y) * scaled->width + x) * 4];
            for (int c = 0; c < 4; ++c) {
                // Adding half the count rounds to nearest: a sum of 43 over 4 pixels gives 45 / 4
                // = 11, not 10.
                out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    return scaled;
}
