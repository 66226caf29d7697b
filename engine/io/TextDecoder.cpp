/*
 * Converts text bytes to UTF-8 by matching the leading byte-order mark and handing the rest to the
 * decoder for that width and byte order. Both decoders read numbers through Unit and write through
 * AppendUtf8, which replaces invalid code points. Input without a UTF-16 or UTF-32 mark is copied
 * as it stands, less a UTF-8 mark.
 */
#include "engine/io/TextDecoder.h"

#include <cstdint>

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;

// Surrogates and values above 0x10FFFF have no valid UTF-8 form, so they become U+FFFD. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string &out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = REPLACEMENT;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

// The caller must ensure that at + width lies within bytes. The bytes 41 00 give 0x0041 in
// little-endian order and 0x4100 in big-endian.
uint32_t Unit(std::string_view bytes, size_t at, size_t width, bool big_endian) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        auto byte = static_cast<uint8_t>(bytes[at + (big_endian ? i : width - 1 - i)]);
        value = (value << 8) | byte;
    }
    return value;
}

std::string DecodeUtf16(std::string_view bytes, bool big_endian) {
    std::string out;
    size_t i = 0;
    while (i + 2 <= bytes.size()) {
        char32_t unit = Unit(bytes, i, 2, big_endian);
        i += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 2 <= bytes.size()) {
            char32_t low = Unit(bytes, i, 2, big_endian);
            // The second unit is consumed when it completes a pair: D83D DE00 gives 0x10000 +
            // 0xF400 + 0x200 = 0x1F600. Otherwise it is decoded on the next turn, and the lone
            // first half becomes U+FFFD.
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 2;
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        AppendUtf8(out, unit);
    }
    if (i < bytes.size())
        AppendUtf8(out, REPLACEMENT);
    return out;
}

std::string DecodeUtf32(std::string_view bytes, bool big_endian) {
    std::string out;
    size_t i = 0;
    for (; i + 4 <= bytes.size(); i += 4)
        AppendUtf8(out, Unit(bytes, i, 4, big_endian));
    if (i < bytes.size())
        AppendUtf8(out, REPLACEMENT);
    return out;
}
} // namespace

std::string_view TextDecoder::StripUtf8Bom(std::string_view bytes) {
    return StartsWith(bytes, "\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
}

std::string TextDecoder::DecodeToUtf8(std::string_view bytes) {
    using namespace std::string_view_literals;
    // UTF-32 LE must be tested before UTF-16 LE: its mark starts with the UTF-16 LE mark.
    if (StartsWith(bytes, "\xFF\xFE\x00\x00"sv))
        return DecodeUtf32(bytes.substr(4), false);
    // The sv suffix keeps the zero bytes; a plain C string would end at the first one and match
    // any input.
    if (StartsWith(bytes, "\x00\x00\xFE\xFF"sv))
        return DecodeUtf32(bytes.substr(4), true);
    if (StartsWith(bytes, "\xFF\xFE"sv))
        return DecodeUtf16(bytes.substr(2), false);
    if (StartsWith(bytes, "\xFE\xFF"sv))
        return DecodeUtf16(bytes.substr(2), true);
    return std::string(StripUtf8Bom(bytes));
}
