#include "game/scenes/ScenePictures.h"

#include "engine/io/DataDirectories.h"
#include "engine/media/DecodeError.h"
#include "engine/media/ImageDecoder.h"
#include "engine/media/PictureHeader.h"
#include "engine/media/TextureCache.h"
#include "engine/net/WorkerPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DeferredPicture.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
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

// Puts `decoded` into `texture` (a picture made before its pixels) and caches it; a file that no
// longer decodes to the size its header gave leaves the placeholder colour.
void Fill(Texture &texture, const std::weak_ptr<Texture> &self,
          const std::shared_ptr<Texture> &decoded, const std::string &path, Color placeholder) {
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

// A decode running on the worker pool; the first draw waits for it.
struct BackgroundDecode {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::shared_ptr<Texture> decoded;

    std::shared_ptr<Texture> Wait() {
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return done; });
        return std::move(decoded);
    }
};

enum class Decode { WhenDrawn, NowInTheBackground };

// The picture of the scene art file `name` at the size its header gives, its pixels filled in
// when first drawn: decoded then, or on the worker pool from now on. The cached picture when
// there is one; the placeholder when the file is missing or no picture.
Picture LoadUndrawn(const std::string &name, Color placeholder, Vec2 pivot, Decode decode) {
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
    std::vector<std::uint8_t> bytes;
    std::optional<PictureHeader> header;
    try {
        bytes = ImageDecoder::ReadFileBytes(path);
        header = PictureHeader::Read(bytes);
    } catch (const DecodeError &) {
    }
    if (!header) {
        return Picture::FromTexture(PlaceholderTexture(name, placeholder), pivot);
    }
    auto texture = std::make_shared<Texture>();
    texture->name = path;
    texture->width = header->width;
    texture->height = header->height;
    std::weak_ptr<Texture> self = texture;
    if (decode == Decode::WhenDrawn) {
        texture->fill_when_drawn = [self, path, placeholder](Texture &t) {
            Fill(t, self, ImageDecoder::TryLoadFile(path), path, placeholder);
        };
    } else {
        auto running = std::make_shared<BackgroundDecode>();
        WorkerPool::Shared().Enqueue([running, bytes = std::move(bytes), path] {
            std::shared_ptr<Texture> decoded = ImageDecoder::TryDecode(bytes, path);
            std::lock_guard lock(running->mutex);
            running->decoded = std::move(decoded);
            running->done = true;
            running->finished.notify_all();
        });
        texture->fill_when_drawn = [self, running, path, placeholder](Texture &t) {
            Fill(t, self, running->Wait(), path, placeholder);
        };
    }
    undrawn[path] = texture;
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
