#include "engine/media/BackgroundDecode.h"

#include "engine/media/ImageDecoder.h"
#include "engine/media/PictureHeader.h"
#include "engine/net/WorkerPool.h"

#include <condition_variable>
#include <mutex>
#include <optional>

namespace BackgroundDecode {

namespace {

// The decode on its worker; the first draw waits for it.
struct Running {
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

} // namespace

std::shared_ptr<Texture> Start(std::vector<std::uint8_t> bytes, const std::string &name,
                               Finish finish) {
    std::optional<PictureHeader> header = PictureHeader::Read(bytes);
    if (!header || header->format != PictureHeader::Format::Png) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->name = name;
    texture->width = header->width;
    texture->height = header->height;
    auto running = std::make_shared<Running>();
    WorkerPool::Shared().Enqueue([running, bytes = std::move(bytes), name] {
        std::shared_ptr<Texture> decoded = ImageDecoder::TryDecode(bytes, name);
        std::lock_guard lock(running->mutex);
        running->decoded = std::move(decoded);
        running->done = true;
        running->finished.notify_all();
    });
    texture->fill_when_drawn = [running, finish = std::move(finish)](Texture &t) {
        std::shared_ptr<Texture> decoded = running->Wait();
        if (decoded && (decoded->width != t.width || decoded->height != t.height)) {
            decoded = nullptr;
        }
        finish(t, std::move(decoded));
    };
    return texture;
}

void FillFrom(Texture &texture, std::shared_ptr<Texture> decoded,
              const std::function<void(Texture &)> &fallback) {
    if (!decoded) {
        fallback(texture);
        return;
    }
    texture.rgba = std::move(decoded->rgba);
    texture.opaque = decoded->opaque;
}

} // namespace BackgroundDecode
