// TextDecoder: turns the bytes of a text file or response body into UTF-8 text the way a text
// reader does: UTF-8 unless a byte-order mark says otherwise (UTF-16 or UTF-32, either byte
// order); the mark itself is dropped. Malformed UTF-16/32 units become U+FFFD.
// Thread: pure functions, any thread.
#pragma once

#include <string>
#include <string_view>

class TextDecoder {
public:
    // The text of bytes as UTF-8, without a byte-order mark.
    static std::string DecodeToUtf8(std::string_view bytes);
    // bytes without a leading UTF-8 byte-order mark (EF BB BF); other bytes are left alone.
    static std::string_view StripUtf8Bom(std::string_view bytes);
};
