/*
 * Writes a PNG by hand: the signature, then the header, pixel data and end chunks. The pixel data
 * is compressed from a single reused row, so memory use grows with the width and the compressed
 * size, not with the full picture.
 */
#include "tests/support/TestPictures.h"

#include <cstdint>
#include <vector>
#include <zlib.h>

namespace test_pictures {
namespace {

void AppendBig32(std::string &out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xff));
    }
}

// The length field counts only data, while the CRC covers the four type characters as well.
void AppendChunk(std::string &out, const char *type, const std::string &data) {
    AppendBig32(out, static_cast<std::uint32_t>(data.size()));
    std::string typed = std::string(type, 4) + data;
    out += typed;
    AppendBig32(out,
                static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef *>(typed.data()),
                                                 static_cast<uInt>(typed.size()))));
}

} // namespace

std::string BlankPng(int width, int height) {
    // One bit per pixel, every row zero: filter byte 0 and width/8 zero bytes, deflated row by row.
    const size_t row_bytes = 1 + (static_cast<size_t>(width) + 7) / 8;
    // For width 20 this is 1 + 27 / 8 = 4 bytes: the filter byte and three bytes for 20 pixels,
    // with 4 bits left over.
    std::vector<Bytef> row(row_bytes, 0);
    std::string compressed;
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    std::vector<Bytef> out(1 << 16);
    // Runs once more than there are rows: the last pass has no input and uses Z_FINISH, which
    // makes deflate write out what it still holds and end the stream.
    for (int y = 0; y <= height; ++y) {
        stream.next_in = row.data();
        stream.avail_in = y < height ? static_cast<uInt>(row_bytes) : 0;
        int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
        // A completely filled output buffer may mean more is pending, so deflate is called again
        // until it leaves space.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            compressed.append(reinterpret_cast<char *>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    AppendBig32(header, static_cast<std::uint32_t>(width));
    AppendBig32(header, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    header +=
        std::string("\x01\x00\x00\x00\x00", 5); // 1 bit, grey, deflate, no filter, no interlace
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", compressed);
    AppendChunk(png, "IEND", "");
    return png;
}

} // namespace test_pictures
