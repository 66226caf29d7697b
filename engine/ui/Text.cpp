#include "engine/ui/Text.h"

#include <algorithm>

namespace {

constexpr float LINE_HEIGHT = 1.2f;

// Average advances of a sans-serif face, in font sizes.
float Advance(unsigned char c) {
    if (c == ' ') {
        return 0.28f;
    }
    if (c >= '0' && c <= '9') {
        return 0.56f;
    }
    if (c >= 'A' && c <= 'Z') {
        return 0.66f;
    }
    if (c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == '\'' || c == '!') {
        return 0.26f;
    }
    return 0.55f;
}

} // namespace

float Text::EstimateWidth(const std::string &line, float size) {
    float widest = 0;
    float width = 0;
    for (unsigned char c : line) {
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
        } else if ((c & 0xC0) != 0x80) { // continuation bytes belong to the previous character
            width += Advance(c) * size;
        }
    }
    return std::max(widest, width);
}

Vec2 Text::EstimateSize() const {
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return {EstimateWidth(text, font_size), static_cast<float>(lines) * font_size * LINE_HEIGHT};
}
