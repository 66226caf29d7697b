// DisplayerUtils: the steps that turn a stored level picture into a picture on screen: read the
// file, decode it into a texture, make a picture of the whole texture with its pivot at the
// middle of the top edge (one unit per pixel, which the difference outlines rely on).
// Missing or damaged data gives an empty result, never an exception; a picture larger than its
// bound is refused from its header, with one log line.
// Thread: main thread, except LoadFirstTexture (any thread: the game scene decodes its pictures
// on a worker).
#pragma once

#include "engine/media/Picture.h"
#include "engine/media/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DisplayerUtils {
public:
    // Largest pictures shown, in pixels per side: the two level pictures and a preview. A few
    // megabytes of PNG can claim 20000 x 20000 pixels (1.6 GB decoded).
    static constexpr int MAX_LEVEL_PICTURE_SIDE = 4096;
    static constexpr int MAX_PREVIEW_PICTURE_SIDE = 1024;

    // The whole content of the file at path; nothing when its folder or the file is missing or
    // reading fails.
    static std::optional<std::vector<std::uint8_t>> LoadImage(const std::string &path);
    // A texture decoded from PNG or JPEG bytes, as large as the picture; nullptr when there are
    // no bytes, they are not a picture we read, or it is larger than max_side on a side (`name`
    // says which picture in the log line).
    static std::shared_ptr<Texture>
    CreateTexture2D(const std::optional<std::vector<std::uint8_t>> &image_bytes, int max_side,
                    const std::string &name = "");
    // A picture of the whole texture, pivot at the middle of the top edge; nothing without one.
    static std::optional<Picture> CreateSprite(std::shared_ptr<Texture> tex);

    // A built-in picture resource named without extension ("pre_levels/3/upper_image"): the file
    // of that name with .png, .jpg or .jpeg, or with no extension; nullptr when none decodes
    // within max_side.
    static std::shared_ptr<Texture> LoadResourceTexture(const std::string &resource_name,
                                                        int max_side);
    // The files a built-in picture resource may be, in the order they are tried.
    static std::vector<std::string> ResourcePictureFiles(const std::string &resource_name);
    // The texture of the first of `paths` that decodes within max_side; nullptr when none does.
    static std::shared_ptr<Texture> LoadFirstTexture(const std::vector<std::string> &paths,
                                                     int max_side);

    // Why a downloaded picture file cannot be kept (not PNG or JPEG, cut short, larger than
    // max_side, pixels that do not decode), or empty when it decodes whole.
    static std::string CheckPicture(const std::string &path, int max_side);
};
