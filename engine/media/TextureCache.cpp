/*
 * Serves decoded pictures by path and ties each one to the state of its file. Get, Find and Put
 * all take a fresh stamp from StampOf, and Cached hands out an entry only if its stamp equals that
 * one.
 */
#include "engine/media/TextureCache.h"

#include "engine/media/ImageDecoder.h"

#include <sys/stat.h>

TextureCache &TextureCache::Main() {
    static TextureCache cache;
    return cache;
}

// One stat call gives both: a lookup is made for every picture of every cell that is listed.
std::optional<TextureCache::Stamp> TextureCache::StampOf(const std::string &path) {
    struct stat status {};
    // A folder or device counts as no file, just as a failed stat does.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    // Widened to 64 bits before multiplying; 2 s and 5 ns give 2000000005.
    return Stamp{static_cast<std::uintmax_t>(status.st_size),
                 static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
                     status.st_mtim.tv_nsec};
}

std::shared_ptr<Texture> TextureCache::Cached(const std::string &path, const Stamp &stamp) const {
    auto it = entries_.find(path);
    if (it == entries_.end() || it->second.stamp != stamp) {
        return nullptr;
    }
    return it->second.texture;
}

std::shared_ptr<Texture> TextureCache::Find(const std::string &path) {
    if (!entries_.contains(path)) {
        return nullptr; // no file to look at
    }
    std::optional<Stamp> stamp = StampOf(path);
    return stamp ? Cached(path, *stamp) : nullptr;
}

void TextureCache::Put(const std::string &path, std::shared_ptr<Texture> texture) {
    if (std::optional<Stamp> stamp = StampOf(path)) {
        entries_[path] = {std::move(texture), *stamp};
    }
}

std::shared_ptr<Texture> TextureCache::Get(const std::string &path) {
    // Taken before decoding: if the file is replaced meanwhile, the entry carries the old stamp
    // and the next Get decodes again.
    std::optional<Stamp> stamp = StampOf(path);
    if (!stamp) {
        entries_.erase(path);
        return nullptr;
    }
    if (std::shared_ptr<Texture> cached = Cached(path, *stamp)) {
        return cached;
    }
    auto texture = ImageDecoder::TryLoadFile(path);
    if (!texture) {
        entries_.erase(path);
        return nullptr;
    }
    entries_[path] = {texture, *stamp};
    return texture;
}
