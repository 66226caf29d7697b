/*
 * Runs a table of byte strings through TextDecoder and compares the UTF-8 that comes out, covering
 * each byte order mark, its absence, and malformed UTF-16.
 */
#include "engine/io/TextDecoder.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

struct DecodeCase {
    const char *name;
    // Inputs with zero bytes use the s literal suffix; a plain literal would end at the first
    // zero.
    std::string bytes;
    std::string text;
};

class TextDecoderTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(TextDecoderTest, DecodesByTheByteOrderMark) {
    EXPECT_EQ(TextDecoder::DecodeToUtf8(GetParam().bytes), GetParam().text);
}

// The surrogate pair reads as D83D DE00, which is U+1F600, or F0 9F 98 80 in UTF-8. A lone half or
// odd byte becomes U+FFFD. The UTF-32 little-endian mark begins with the UTF-16 one, so the longer
// must be tried first.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextDecoderTest,
    testing::Values(DecodeCase{"PlainUtf8", "[{\"id\":1}]", "[{\"id\":1}]"},
                    DecodeCase{"Utf8Bom", "\xEF\xBB\xBF[1]", "[1]"},
                    DecodeCase{"OnlyABom", "\xEF\xBB\xBF", ""},
                    DecodeCase{"BomNotAtStartStays", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
                    DecodeCase{"Empty", "", ""},
                    DecodeCase{"Utf16LittleEndian", "\xFF\xFE[\0\xE9\0]\0"s, "[\xC3\xA9]"},
                    DecodeCase{"Utf16BigEndian", "\xFE\xFF\0[\0\xE9\0]"s, "[\xC3\xA9]"},
                    DecodeCase{"Utf16SurrogatePair", "\xFF\xFE\x3D\xD8\x00\xDE"s,
                               "\xF0\x9F\x98\x80"},
                    DecodeCase{"Utf16LoneSurrogate", "\xFF\xFE\x3D\xD8"s, "\xEF\xBF\xBD"},
                    DecodeCase{"Utf16OddTrailingByte",
                               "\xFF\xFE"
                               "a\0b"s,
                               "a\xEF\xBF\xBD"},
                    DecodeCase{"Utf32LittleEndian",
                               "\xFF\xFE\0\0"
                               "a\0\0\0"s,
                               "a"},
                    DecodeCase{"Utf32BigEndian", "\0\0\xFE\xFF\0\0\0a"s, "a"}),
    [](const testing::TestParamInfo<DecodeCase> &case_info) {
        return std::string(case_info.param.name);
    });
