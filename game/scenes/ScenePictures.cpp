#include "game/scenes/ScenePictures.h"

#include "engine/io/DataDirectories.h"
#include "engine/media/BackgroundDecode.h"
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
#include <vector>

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

// Pictures made before their pixels, by path, until drawn: asked for again, the same one is given.
// Held here, not only by what shows them: each level cell is made with the card picture and at
// once given its preview instead, and a card dropped that way would start a decode per cell.
std::map<std::string, std::shared_ptr<Texture>> &Undrawn() {
    static std::map<std::string, std::shared_ptr<Texture>> undrawn;
    return undrawn;
}

// Puts `decoded` into `texture` (a picture made before its pixels) and caches it; without it
// (the file no longer decodes to the size its header gave) the placeholder colour.
void Fill(Texture &texture, std::shared_ptr<Texture> decoded, const std::string &path,
          Color placeholder) {
    if (decoded && (decoded->width != texture.width || decoded->height != texture.height)) {
        decoded = nullptr;
    }
    bool filled = decoded != nullptr;
    BackgroundDecode::FillFrom(texture, std::move(decoded),
                               [placeholder](Texture &t) { FillWith(t, placeholder); });
    if (std::shared_ptr<Texture> cached = Undrawn()[path]; filled && cached) {
        TextureCache::Main().Put(path, std::move(cached));
    }
}

enum class Decode { WhenDrawn, NowInTheBackground };

// The picture of the scene art file `name` at the size its header gives, its pixels filled in
// when first drawn: decoded then, or on the worker pool from now on. The cached picture when
// there is one; the placeholder when the file is missing or no picture.
Picture LoadUndrawn(const std::string &name, Color placeholder, Vec2 pivot, Decode decode) {
    std::string path = ScenePicturePath(name);
    if (std::shared_ptr<Texture> cached = TextureCache::Main().Find(path)) {
        return Picture::FromTexture(std::move(cached), pivot);
    }
    if (std::shared_ptr<Texture> waiting = Undrawn()[path]; waiting && waiting->fill_when_drawn) {
        return Picture::FromTexture(std::move(waiting), pivot);
    }
    std::vector<std::uint8_t> head = BackgroundDecode::ReadHeader(path).value_or(
        std::vector<std::uint8_t>{});
    std::shared_ptr<Texture> texture;
    if (decode == Decode::NowInTheBackground) {
        texture = BackgroundDecode::StartFile(
            path, head, [path, placeholder](Texture &t, std::shared_ptr<Texture> d) {
                Fill(t, std::move(d), path, placeholder);
            });
    } else if (std::optional<PictureHeader> header = PictureHeader::Read(head)) {
        texture = std::make_shared<Texture>();
        texture->name = path;
        texture->width = header->width;
        texture->height = header->height;
        texture->fill_when_drawn = [path, placeholder](Texture &t) {
            Fill(t, ImageDecoder::TryLoadFile(path), path, placeholder);
        };
    }
    if (!texture) {
        return Picture::FromTexture(PlaceholderTexture(name, placeholder), pivot);
    }
    Undrawn()[path] = texture;
    return Picture::FromTexture(std::move(texture), pivot);
}

} // namespace

Picture LoadScenePictureWhenDrawn(const std::string &name, Color placeholder, Vec2 pivot) {
    return LoadUndrawn(name, placeholder, pivot, Decode::WhenDrawn);
}

Picture LoadScenePicture(const std::string &name, Color placeholder, Vec2 pivot) {
    return LoadUndrawn(name, placeholder, pivot, Decode::NowInTheBackground);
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
