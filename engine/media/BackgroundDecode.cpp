#include "engine/media/BackgroundDecode.h"

#include "engine/media/DecodeError.h"
#include "engine/media/ImageDecoder.h"
#include "engine/media/PictureHeader.h"
#include "engine/net/WorkerPool.h"

#include <condition_variable>
#include <fstream>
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

// The signature (8 bytes) and the IHDR chunk (25) that give a PNG's size.
constexpr size_t PNG_HEADER_BYTES = 33;

// The picture at the header's size, its decode (`decode`, run on a worker) waited for at its
// first draw; nullptr when the header is no PNG's.
std::shared_ptr<Texture> Launch(const std::optional<PictureHeader> &header,
                                const std::string &name,
                                std::function<std::shared_ptr<Texture>()> decode, Finish finish) {
    if (!header || header->format != PictureHeader::Format::Png) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->name = name;
    texture->width = header->width;
    texture->height = header->height;
    auto running = std::make_shared<Running>();
    WorkerPool::Shared().Enqueue([running, decode = std::move(decode)] {
        std::shared_ptr<Texture> decoded = decode();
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

} // namespace

std::shared_ptr<Texture> Start(std::vector<std::uint8_t> bytes, const std::string &name,
                               Finish finish) {
    std::optional<PictureHeader> header = PictureHeader::Read(bytes);
    return Launch(
        header, name,
        [bytes = std::move(bytes), name] { return ImageDecoder::TryDecode(bytes, name); },
        std::move(finish));
}

std::optional<std::vector<std::uint8_t>> ReadHeader(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(PNG_HEADER_BYTES);
    in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in && in.gcount() <= 0) {
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

std::shared_ptr<Texture> StartFile(const std::string &path,
                                   const std::vector<std::uint8_t> &header, Finish finish) {
    return Launch(
        PictureHeader::Read(header), path,
        [path]() -> std::shared_ptr<Texture> {
            try {
                return ImageDecoder::TryDecode(ImageDecoder::ReadFileBytes(path), path);
            } catch (const DecodeError &) {
                return nullptr;
            }
        },
        std::move(finish));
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
