/*
 * Decodes PNG files on a worker while handing out a texture that already knows its size.
 * ReadHeader supplies the first bytes; StartFile takes the size from them, queues the decode and
 * sets fill_when_drawn, a callback that waits for the worker and passes the result to finish.
 * FillFrom moves decoded pixels into the texture or runs a fallback when there are none.
 */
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
        // The predicate covers a worker that finished before the wait began, and spurious
        // wake-ups.
        finished.wait(lock, [this] { return done; });
        // Moves the result out, so a second call would get null.
        return std::move(decoded);
    }
};

// The signature (8 bytes) and the IHDR chunk (25) that give a PNG's size.
constexpr size_t PNG_HEADER_BYTES = 33;

} // namespace

std::optional<std::vector<std::uint8_t>> ReadHeader(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(PNG_HEADER_BYTES);
    in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer also fails the stream, so gcount decides: what was read is
    // returned, and an empty or unopenable file gives nothing.
    if (!in && in.gcount() <= 0) {
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

std::shared_ptr<Texture> StartFile(const std::string &path,
                                   const std::vector<std::uint8_t> &header, Finish finish) {
    std::optional<PictureHeader> read = PictureHeader::Read(header);
    if (!read || read->format != PictureHeader::Format::Png) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->name = path;
    texture->width = read->width;
    texture->height = read->height;
    auto running = std::make_shared<Running>();
    WorkerPool::Shared().Enqueue([running, path] {
        std::shared_ptr<Texture> decoded;
        // Caught inside the job so that done is still set below; otherwise the draw would wait
        // without end.
        try {
            decoded = ImageDecoder::TryDecode(ImageDecoder::ReadFileBytes(path), path);
        } catch (const DecodeError &) {
            // no longer readable: no pixels, as for a file that does not decode
        }
        std::lock_guard lock(running->mutex);
        running->decoded = std::move(decoded);
        running->done = true;
        running->finished.notify_all();
    });
    texture->fill_when_drawn = [running, finish = std::move(finish)](Texture &t) {
        std::shared_ptr<Texture> decoded = running->Wait();
        // The file may have changed since its header was read; pixels of another size would not
        // fit the width and height already given out.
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
