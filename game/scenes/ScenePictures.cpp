#include "game/scenes/ScenePictures.h"

#include "engine/io/DataDirectories.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DeferredPicture.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr int PLACEHOLDER_SIZE = 8;

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::shared_ptr<Texture> PlaceholderTexture(const std::string &name, Color color) {
    auto texture = std::make_shared<Texture>();
    texture->name = "placeholder:" + name;
    texture->width = PLACEHOLDER_SIZE;
    texture->height = PLACEHOLDER_SIZE;
    texture->rgba.resize(static_cast<size_t>(PLACEHOLDER_SIZE * PLACEHOLDER_SIZE * 4));
    for (size_t i = 0; i < texture->rgba.size(); i += 4) {
        texture->rgba[i] = Channel(color.r);
        texture->rgba[i + 1] = Channel(color.g);
        texture->rgba[i + 2] = Channel(color.b);
        texture->rgba[i + 3] = Channel(color.a);
    }
    return texture;
}

} // namespace

Picture LoadScenePicture(const std::string &name, Color placeholder, Vec2 pivot) {
    std::string path = DataDirectories::InResources("ui/" + name + ".png").string();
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
