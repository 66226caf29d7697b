// TextureCache: decoded picture files by path, so a picture shown in several places is decoded
// once. An entry is reused only while the file keeps its size and modification time (downloads
// replace files in place); a file that cannot be decoded is not cached and gives nullptr.
// Thread: one cache per thread (no locking); the main thread's is TextureCache::Main().
#pragma once

#include "engine/media/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

class TextureCache {
public:
    // The cache of the main thread.
    static TextureCache &Main();

    // The decoded file at `path`, from the cache when the file has not changed; nullptr when it
    // cannot be read or decoded.
    std::shared_ptr<Texture> Get(const std::string &path);
    // The cached picture of `path` when the file has not changed since; nullptr otherwise
    // (nothing is decoded).
    std::shared_ptr<Texture> Find(const std::string &path);
    // Caches `texture` as the picture of the file at `path` as that file is now.
    void Put(const std::string &path, std::shared_ptr<Texture> texture);
    // Forgets one path, or everything.
    void Forget(const std::string &path) { entries_.erase(path); }
    void Clear() { entries_.clear(); }
    size_t Size() const { return entries_.size(); }

private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::int64_t modified_ns = 0;
        bool operator==(const Stamp &) const = default;
    };
    // The file's size and modification time; nothing when it cannot be read.
    static std::optional<Stamp> StampOf(const std::string &path);
    // The entry of `path` when it was cached from the file as `stamp` says it is now.
    std::shared_ptr<Texture> Cached(const std::string &path, const Stamp &stamp) const;
    struct Entry {
        std::shared_ptr<Texture> texture;
        Stamp stamp;
    };
    std::map<std::string, Entry> entries_;
};
