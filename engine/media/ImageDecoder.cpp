/*
 * Turns PNG or JPEG bytes into an RGBA texture: Decode checks the input, picks a decoder by
 * signature and then applies the EXIF turn. Each format has an outer function that owns the
 * library's structs and an inner one that holds the setjmp. A library error jumps to the inner
 * function, which returns false; the outer one frees the structs and throws DecodeError. Decoding
 * state belongs to the single call, not to globals.
 */
#include "engine/media/ImageDecoder.h"

#include "engine/media/DecodeError.h"
#include "engine/media/ExifOrientation.h"
#include "engine/media/PictureHeader.h"

#include <cstdio> // before jpeglib.h, which uses FILE

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

namespace {

DecodeError Failure(const std::string &name, const std::string &reason) {
    return DecodeError("cannot decode picture '" + name + "': " + reason);
}

// A picture the header says is larger than max_side on a side never reaches the decoders.
void CheckSize(std::span<const std::uint8_t> bytes, const std::string &name, int max_side) {
    // Without a limit the header is not read here, and damage is left for the decoder to find.
    if (max_side <= 0) {
        return;
    }
    std::optional<PictureHeader> header = PictureHeader::Read(bytes);
    if (!header) {
        throw Failure(name, "neither PNG nor JPEG, or its header is damaged");
    }
    // A side equal to the limit passes: with max_side 100, 100 x 100 is accepted and 101 x 1 is
    // refused. Both sides share one limit, so a later EXIF turn that swaps them cannot break it.
    if (header->width > max_side || header->height > max_side) {
        throw Failure(name, std::to_string(header->width) + " x " + std::to_string(header->height) +
                                " pixels, more than the " + std::to_string(max_side) + " x " +
                                std::to_string(max_side) + " allowed");
    }
}

// ---- PNG (libpng): every colour type and depth becomes 8-bit RGBA; no gamma change ----------

struct PngSource {
    // A view of the caller's bytes plus the read position; at never exceeds the size, so the
    // subtraction in ReadPngBytes cannot wrap.
    std::span<const std::uint8_t> bytes;
    size_t at = 0;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto *source = static_cast<PngSource *>(png_get_io_ptr(png));
    if (source->bytes.size() - source->at < count) {
        // png_error does not return, so the copy below runs only when all count bytes are there.
        png_error(png, "the data ends early");
    }
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
}

// Copies the message into DecodePng's string before jumping, since the jump abandons the frames
// below ReadPng. libpng requires that an error handler does not return.
void PngError(png_structp png, png_const_charp message) {
    *static_cast<std::string *>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp: nothing with a destructor lives in this frame.
bool ReadPng(png_structp png, png_infop info, Texture &texture, std::vector<png_bytep> &rows) {
    // Returns 0 when first called and 1 after PngError jumps back. The texture and rows belong to
    // callers, so they outlive the jump.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    // Must be worked out before png_read_update_info, after which the info describes the converted
    // RGBA rows. It goes by the format, not the pixels: an RGBA file with full alpha everywhere
    // still counts as not opaque.
    texture.opaque = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) == 0 &&
                     !png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png); // palette to RGB, low-bit grey to 8 bits, transparency to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds alpha 255 only where the picture has no alpha of its own.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Has to be set before the info is updated; png_read_image then runs all passes of an
    // interlaced file.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    texture.width = static_cast<int>(png_get_image_width(png, info));
    texture.height = static_cast<int>(png_get_image_height(png, info));
    const size_t row_bytes = static_cast<size_t>(texture.width) * 4;
    texture.rgba.resize(row_bytes * static_cast<size_t>(texture.height));
    rows.resize(static_cast<size_t>(texture.height));
    for (size_t y = 0; y < rows.size(); ++y) {
        // These pointers go straight into rgba, so it must not be resized until the read ends.
        rows[y] = texture.rgba.data() + row_bytes * y;
    }
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its pixels fails as well.
    png_read_end(png, nullptr);
    return true;
}

void DecodePng(std::span<const std::uint8_t> bytes, const std::string &name, Texture &texture) {
    // Stays as the reason unless PngError replaces it; libpng keeps its address, so it must
    // outlive png.
    std::string error = "damaged PNG";
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw Failure(name, "out of memory");
    }
    PngSource source{bytes};
    png_set_read_fn(png, &source, ReadPngBytes);
    std::vector<png_bytep> rows;
    bool read = ReadPng(png, info, texture, rows);
    // Runs after success and failure alike, before the throw, so the structs are freed either way.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) {
        throw Failure(name, error);
    }
}

// ---- JPEG (libjpeg): grey and YCbCr straight to RGBA, CMYK converted ---------------------

struct JpegErrors {
    // Must stay the first member: JpegError casts the manager's address back to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegError(j_common_ptr cinfo) {
    auto *errors = reinterpret_cast<JpegErrors *>(cinfo->err);
    // The text is formatted while cinfo is still intact and kept in errors, which DecodeJpeg reads
    // after destroying cinfo.
    errors->manager.format_message(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// Keeps libjpeg's messages off stderr. Its warnings are silenced too and do not fail the decode.
void JpegMessage(j_common_ptr) {}

// Adobe's CMYK JPEGs store the inks inverted: each channel times the inverted black.
void CmykToRgba(std::uint8_t *pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        std::uint8_t *p = pixels + i * 4;
        // Black is read first because its byte becomes alpha below. A channel of 200 with k 128
        // gives 200 * 128 / 255 = 100.
        unsigned k = p[3];
        p[0] = static_cast<std::uint8_t>(p[0] * k / 255);
        p[1] = static_cast<std::uint8_t>(p[1] * k / 255);
        p[2] = static_cast<std::uint8_t>(p[2] * k / 255);
        p[3] = 255;
    }
}

// libjpeg reports errors by longjmp: nothing with a destructor lives in this frame.
bool ReadJpeg(jpeg_decompress_struct &cinfo, JpegErrors &errors,
              std::span<const std::uint8_t> bytes, Texture &texture) {
    if (setjmp(errors.jump)) {
        return false;
    }
    // The bytes are not copied, so they must stay alive until decompression finishes.
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    bool cmyk = cinfo.num_components == 4;
    // libjpeg does not convert CMYK to RGB, so four-component files come out as CMYK and are
    // converted afterwards. The choice must fall between reading the header and starting
    // decompression.
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    texture.width = static_cast<int>(cinfo.output_width);
    texture.height = static_cast<int>(cinfo.output_height);
    const size_t row_bytes = static_cast<size_t>(texture.width) * 4;
    texture.rgba.resize(row_bytes * static_cast<size_t>(texture.height));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = texture.rgba.data() + row_bytes * cinfo.output_scanline;
        // Each call advances output_scanline, which moves the row pointer and ends the loop.
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    if (cmyk) {
        CmykToRgba(texture.rgba.data(), texture.rgba.size() / 4);
    }
    texture.opaque = true;
    return true;
}

void DecodeJpeg(std::span<const std::uint8_t> bytes, const std::string &name, Texture &texture) {
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    // Fills in the default handlers, so the two replacements must come after it.
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegError;
    errors.manager.output_message = JpegMessage;
    jpeg_create_decompress(&cinfo);
    bool read = ReadJpeg(cinfo, errors, bytes, texture);
    jpeg_destroy_decompress(&cinfo);
    if (!read) {
        throw Failure(name, errors.message);
    }
}

bool IsPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool IsJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

} // namespace

std::shared_ptr<Texture> ImageDecoder::Decode(std::span<const std::uint8_t> bytes,
                                              const std::string &name, int max_side) {
    if (bytes.empty()) {
        throw Failure(name, "no data");
    }
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        throw Failure(name, "data too large");
    }
    CheckSize(bytes, name, max_side);
    auto texture = std::make_shared<Texture>();
    texture->name = name;
    if (IsPng(bytes)) {
        DecodePng(bytes, name, *texture);
    } else if (IsJpeg(bytes)) {
        DecodeJpeg(bytes, name, *texture);
    } else {
        throw Failure(name, "neither PNG nor JPEG");
    }
    // The EXIF turn below leaves a PNG alone, because its bytes do not begin with a JPEG marker.
    if (texture->width <= 0 || texture->height <= 0) {
        throw Failure(name, "no pixels");
    }
    // Camera JPEGs store the sensor's rows and say in EXIF how to turn them upright.
    ExifOrientation::Apply(*texture, ExifOrientation::Read(bytes));
    return texture;
}

std::vector<std::uint8_t> ImageDecoder::ReadFileBytes(const std::string &path) {
    std::error_code error;
    // Also false for a directory, which is therefore reported as no such file.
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
    // Fails when fewer bytes arrive than the size promised. An empty file passes and gives an
    // empty vector, which Decode refuses.
    if (error || !in.read(reinterpret_cast<char *>(bytes.data()),
                          static_cast<std::streamsize>(bytes.size()))) {
        throw DecodeError("cannot read '" + path + "': read failed");
    }
    return bytes;
}

std::shared_ptr<Texture> ImageDecoder::LoadFile(const std::string &path, int max_side) {
    // The temporary bytes live until Decode returns, and the texture holds its own pixels.
    return Decode(ReadFileBytes(path), path, max_side);
}

std::shared_ptr<Texture> ImageDecoder::TryDecode(std::span<const std::uint8_t> bytes,
                                                 const std::string &name, int max_side) noexcept {
    try {
        // Running out of memory also ends as nullptr, since std::bad_alloc is a std::exception.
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
