#include "engine/ui/LazyImage.h"

#include "engine/media/ImageDecoder.h"
#include "engine/media/TextureScaler.h"
#include "engine/net/WorkerPool.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <list>
#include <memory>

namespace {

// The loaded lazy pictures, most recently drawn first. Weak handles: an entry whose image went
// without its destruction hook (an engine torn down) reads empty and is dropped at the end.
std::list<Ref<LazyImage>> &Loaded() {
    static std::list<Ref<LazyImage>> loaded;
    return loaded;
}

// Runs on a worker: the file decoded (refused past max_side from its header) and scaled down, or
// null when it is no picture we show.
std::shared_ptr<Texture> DecodeFitted(const std::string &path, int max_side, Vec2 fit) {
    return TextureScaler::ScaledToFit(ImageDecoder::TryLoadFile(path, max_side),
                                      static_cast<int>(fit.x), static_cast<int>(fit.y));
}

} // namespace

void LazyImage::Drawn(bool can_draw_picture) {
    if (state_ == State::Loaded && !can_draw_picture) {
        Release();
    }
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
    texture->keep_pixels = false;
    image->picture = Picture::TopMiddle(std::move(texture));
    state_ = State::Loaded;
    Loaded().push_front(self);
    place_ = Loaded().begin();
    while (LoadedCount() > MAX_LOADED) {
        Ref<LazyImage> oldest = Loaded().back();
        if (LazyImage *evicted = oldest.Get()) {
            evicted->Release();
        } else {
            Loaded().pop_back();
        }
    }
}

void LazyImage::Touch() { Loaded().splice(Loaded().begin(), Loaded(), place_); }

void LazyImage::Release() {
    if (state_ != State::Loaded) {
        return;
    }
    Loaded().erase(place_);
    state_ = State::Idle;
    if (Image *image = Owner()->GetComponent<Image>()) {
        image->picture = Picture{};
    }
}

void LazyImage::OnDestroy() {
    if (state_ == State::Loaded) {
        Loaded().erase(place_);
        state_ = State::Idle;
    }
}

int LazyImage::LoadedCount() { return static_cast<int>(Loaded().size()); }
