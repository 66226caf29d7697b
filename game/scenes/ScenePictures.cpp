#include "game/scenes/ScenePictures.h"

#include "engine/io/DataDirectories.h"
#include "engine/media/DecodeError.h"
#include "engine/media/ImageDecoder.h"
#include "engine/media/PictureHeader.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DeferredPicture.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace {

constexpr int PLACEHOLDER_SIZE = 8;

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Fills `texture`'s pixels, at its size, with one colour.
void FillWith(Texture &texture, Color color) {
    texture.rgba.resize(static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) *
                        4);
    for (size_t i = 0; i < texture.rgba.size(); i += 4) {
        texture.rgba[i] = Channel(color.r);
        texture.rgba[i + 1] = Channel(color.g);
        texture.rgba[i + 2] = Channel(color.b);
        texture.rgba[i + 3] = Channel(color.a);
    }
}

std::shared_ptr<Texture> PlaceholderTexture(const std::string &name, Color color) {
    auto texture = std::make_shared<Texture>();
    texture->name = "placeholder:" + name;
    texture->width = PLACEHOLDER_SIZE;
    texture->height = PLACEHOLDER_SIZE;
    FillWith(*texture, color);
    return texture;
}

std::string ScenePicturePath(const std::string &name) {
    return DataDirectories::InResources("ui/" + name + ".png").string();
}

// Decodes the file into `texture` (a picture made by LoadScenePictureWhenDrawn) and caches it;
// a file that no longer decodes to the size its header gave leaves the placeholder colour.
void FillFromFile(Texture &texture, const std::weak_ptr<Texture> &self, const std::string &path,
                  Color placeholder) {
    std::shared_ptr<Texture> decoded = ImageDecoder::TryLoadFile(path);
    if (!decoded || decoded->width != texture.width || decoded->height != texture.height) {
        FillWith(texture, placeholder);
        return;
    }
    texture.rgba = std::move(decoded->rgba);
    texture.opaque = decoded->opaque;
    if (std::shared_ptr<Texture> cached = self.lock()) {
        TextureCache::Main().Put(path, std::move(cached));
    }
}

} // namespace

Picture LoadScenePictureWhenDrawn(const std::string &name, Color placeholder, Vec2 pivot) {
    std::string path = ScenePicturePath(name);
    if (std::shared_ptr<Texture> cached = TextureCache::Main().Find(path)) {
        return Picture::FromTexture(std::move(cached), pivot);
    }
    // Asked for again before it was drawn: the same picture, so it is decoded once.
    static std::map<std::string, std::weak_ptr<Texture>> undrawn;
    if (std::shared_ptr<Texture> waiting = undrawn[path].lock();
        waiting && waiting->fill_when_drawn) {
        return Picture::FromTexture(std::move(waiting), pivot);
    }
    std::optional<PictureHeader> header;
    try {
        header = PictureHeader::Read(ImageDecoder::ReadFileBytes(path));
    } catch (const DecodeError &) {
    }
    if (!header) {
        return LoadScenePicture(name, placeholder, pivot);
    }
    auto texture = std::make_shared<Texture>();
    texture->name = path;
    texture->width = header->width;
    texture->height = header->height;
    texture->fill_when_drawn = [self = std::weak_ptr<Texture>(texture), path, placeholder](
                                   Texture &t) { FillFromFile(t, self, path, placeholder); };
    undrawn[path] = texture;
    return Picture::FromTexture(std::move(texture), pivot);
}

Picture LoadScenePicture(const std::string &name, Color placeholder, Vec2 pivot) {
    std::string path = ScenePicturePath(name);
    std::shared_ptr<Texture> texture = TextureCache::Main().Get(path);
    if (!texture) {
        texture = PlaceholderTexture(name, placeholder);
    }
    return Picture::FromTexture(std::move(texture), pivot);
}

void LoadScenePictureWhenShown(Image &image, const std::string &name, Color placeholder,
                               Vec2 pivot) {
    image.Owner()->AddComponent<DeferredPicture>()->load = [name, placeholder, pivot] {
        return LoadScenePicture(name, placeholder, pivot);
    };
}

void LoadScenePictureWhenShown(Button &button, const std::string &name, Color placeholder,
                               Vec2 pivot) {
    LoadScenePictureWhenShown(*button.Owner()->GetComponent<Image>(), name, placeholder, pivot);
}
