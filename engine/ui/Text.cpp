/*
 * Estimates text sizes without a font, from rough advances per character class. EstimateWidth is
 * the shared measure: EstimateSize uses it for unwrapped text, and WrappedLines uses it to decide
 * where to break, which in turn gives the wrapped height. All results scale with font_size and
 * none are cached, so a change of text needs no invalidation.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr float LINE_HEIGHT = 1.2f;
// Wrapping fills a line to this share of its width only: the advances are estimates, and a
// face's real glyphs may run wider.
constexpr float WRAP_FILL = 0.9f;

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
    // Also used for the lead byte of a multi-byte UTF-8 character, which so counts as one average
    // letter.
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
    // The last line has no newline to close it, so it is compared here.
    return std::max(widest, width);
}

Vec2 Text::EstimateSize() const {
    // Empty text counts as one line, and "a\n" as two.
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return {EstimateWidth(text, font_size), static_cast<float>(lines) * font_size * LINE_HEIGHT};
}

std::vector<std::string> Text::WrappedLines(float width) const {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::string line;
        size_t start = 0;
        while (start <= paragraph.size()) {
            // After the first word, start sits on the space before the next one, so the search
            // begins one further. "ab cd" splits into "ab" and " cd", and each word carries its
            // own separator.
            size_t end = paragraph.find(' ', start + 1);
            std::string word =
                paragraph.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // An empty line takes any word, even one that is too wide. At width 100, a line breaks
            // once it would pass 90.
            if (!line.empty() && EstimateWidth(line + word, font_size) > width * WRAP_FILL) {
                lines.push_back(line);
                size_t first = word.find_first_not_of(' ');
                line = first == std::string::npos ? "" : word.substr(first); // no leading space
            } else {
                line += word;
            }
            if (end == std::string::npos) {
                break;
            }
            start = end;
        }
        // Runs for an empty paragraph too, which keeps blank lines.
        lines.push_back(line);
    }
    return lines;
}

float Text::EstimateWrappedHeight(float width) const {
    // Empty text yields no lines but still gets the height of one.
    return static_cast<float>(std::max<size_t>(1, WrappedLines(width).size())) * font_size *
           LINE_HEIGHT;
}
