#include "engine/ui/LazyImage.h"

#include "engine/media/ImageDecoder.h"
#include "engine/media/PictureHeader.h"
#include "engine/media/TextureScaler.h"
#include "engine/net/WorkerPool.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <list>
#include <memory>

namespace {

// The loaded lazy pictures, most recently drawn first. Weak handles: an entry whose image was
// destroyed reads empty and is dropped when it reaches the end.
std::list<Ref<LazyImage>> &Loaded() {
    static std::list<Ref<LazyImage>> loaded;
    return loaded;
}

void Forget(LazyImage *image) {
    Loaded().remove_if([image](const Ref<LazyImage> &entry) { return entry.Get() == image; });
}

// Runs on a worker: the file decoded and scaled down, or null when it is no picture we show.
std::shared_ptr<Texture> DecodeFitted(const std::string &path, int max_side, Vec2 fit) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ImageDecoder::ReadFileBytes(path);
    } catch (const std::exception &) {
        return nullptr;
    }
    std::optional<PictureHeader> header = PictureHeader::Read(bytes);
    if (!header || header->width > max_side || header->height > max_side) {
        return nullptr;
    }
    return TextureScaler::ScaledToFit(ImageDecoder::TryDecode(bytes, path),
                                      static_cast<int>(fit.x), static_cast<int>(fit.y));
}

} // namespace

void LazyImage::Drawn() {
    if (state_ == State::Idle) {
        state_ = State::Loading;
        Load().Detach();
    } else if (state_ == State::Loaded) {
        Touch();
    }
}

Task<void> LazyImage::Load() {
    Ref<LazyImage> self = RefAs<LazyImage>();
    Task<std::shared_ptr<Texture>> on_worker = WorkerPool::Shared().RunOnWorker(
        [file = path, side = max_side, fit = fit_px] { return DecodeFitted(file, side, fit); });
    std::shared_ptr<Texture> texture = co_await on_worker;
    if (!self) {
        co_return;
    }
    Image *image = Owner()->GetComponent<Image>();
    if (!texture || !image) {
        state_ = State::Failed;
        co_return;
    }
    image->picture = Picture::TopMiddle(std::move(texture));
    state_ = State::Loaded;
    Loaded().push_front(self);
    while (LoadedCount() > MAX_LOADED) {
        Ref<LazyImage> oldest = Loaded().back();
        Loaded().pop_back();
        if (LazyImage *evicted = oldest.Get()) {
            evicted->Release();
        }
    }
}

void LazyImage::Touch() {
    auto &loaded = Loaded();
    auto it = std::find_if(loaded.begin(), loaded.end(),
                           [this](const Ref<LazyImage> &entry) { return entry.Get() == this; });
    if (it != loaded.end() && it != loaded.begin()) {
        loaded.splice(loaded.begin(), loaded, it);
    }
}

void LazyImage::Release() {
    if (state_ != State::Loaded) {
        return;
    }
    Forget(this);
    state_ = State::Idle;
    if (Image *image = Owner()->GetComponent<Image>()) {
        image->picture = Picture{};
    }
}

void LazyImage::OnDestroy() { Forget(this); }

int LazyImage::LoadedCount() { return static_cast<int>(Loaded().size()); }
