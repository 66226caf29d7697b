/*
 * Loads picture files into textures within a side limit given by the caller. Failure is passed
 * along as an empty value: LoadImage's missing bytes become a null texture, which CreateSprite
 * turns into no picture, so the calls can be chained without tests between them. CheckPicture goes
 * through similar steps but returns the reason as text.
 */
#include "game/content/DisplayerUtils.h"

#include "engine/io/DataDirectories.h"
#include "engine/log/Log.h"
#include "engine/media/ImageDecoder.h"
#include "engine/media/PictureHeader.h"

#include <filesystem>
#include <fstream>

std::optional<std::vector<std::uint8_t>> DisplayerUtils::LoadImage(const std::string &path) {
    std::error_code error;
    std::filesystem::path file(path);
    // A bare name such as "a.png" has an empty parent path, which is_directory would reject, so
    // the current folder stands in for it.
    if (!std::filesystem::is_directory(file.parent_path().empty() ? "." : file.parent_path(),
                                       error) ||
        !std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    // Opened at the end so that tellg gives the size; the seekg(0) below is needed before reading.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    std::streamoff size = in.tellg();
    if (size < 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char *>(bytes.data()), size)) {
        return std::nullopt;
    }
    return bytes;
}

std::shared_ptr<Texture>
DisplayerUtils::CreateTexture2D(const std::optional<std::vector<std::uint8_t>> &image_bytes,
                                int max_side, const std::string &name) {
    if (!image_bytes) {
        return nullptr;
    }
    std::optional<PictureHeader> header = PictureHeader::Read(*image_bytes);
    // Either side alone can refuse the picture: with a limit of 2048, 4000 x 300 is turned away
    // before any decoding. An unreadable header is not refused here but left to TryDecode, which
    // gets the same limit.
    if (header && (header->width > max_side || header->height > max_side)) {
        Log::Error("picture " + name + " not shown: " + std::to_string(header->width) + " x " +
                   std::to_string(header->height) + " pixels, more than the " +
                   std::to_string(max_side) + " x " + std::to_string(max_side) + " allowed");
        return nullptr;
    }
    return ImageDecoder::TryDecode(*image_bytes, name, max_side);
}

std::optional<Picture> DisplayerUtils::CreateSprite(std::shared_ptr<Texture> tex) {
    if (!tex) {
        return std::nullopt;
    }
    return Picture::TopMiddle(std::move(tex));
}

std::shared_ptr<Texture> DisplayerUtils::LoadResourceTexture(const std::string &resource_name,
                                                             int max_side) {
    return LoadFirstTexture(ResourcePictureFiles(resource_name), max_side);
}

std::vector<std::string> DisplayerUtils::ResourcePictureFiles(const std::string &resource_name) {
    std::vector<std::string> files;
    // The order sets the preference, and the empty extension serves names that already carry their
    // own.
    for (const char *extension : {".png", ".jpg", ".jpeg", ""}) {
        files.push_back(DataDirectories::InResources(resource_name + extension).string());
    }
    return files;
}

std::shared_ptr<Texture> DisplayerUtils::LoadFirstTexture(const std::vector<std::string> &paths,
                                                          int max_side) {
    for (const std::string &path : paths) {
        // A file that exists but does not decode is passed over like a missing one, so a damaged
        // .png can still give way to a .jpg.
        if (std::shared_ptr<Texture> texture = CreateTexture2D(LoadImage(path), max_side, path)) {
            return texture;
        }
    }
    return nullptr;
}

std::string DisplayerUtils::CheckPicture(const std::string &path, int max_side) {
    std::optional<std::vector<std::uint8_t>> bytes = LoadImage(path);
    if (!bytes) {
        return "cannot read " + path;
    }
    std::optional<PictureHeader> header = PictureHeader::Read(*bytes);
    if (!header) {
        return path + " is not a PNG or JPEG picture";
    }
    if (!header->complete) {
        return path + " is cut short";
    }
    try {
        // The decoded picture is discarded; only whether decoding throws matters. An empty result
        // string means no fault was found.
        ImageDecoder::Decode(*bytes, path, max_side);
    } catch (const std::exception &e) {
        return e.what();
    }
    return "";
}
