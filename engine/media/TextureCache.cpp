#include "engine/media/TextureCache.h"

#include "engine/media/ImageDecoder.h"

TextureCache &TextureCache::Main() {
    static TextureCache cache;
    return cache;
}

std::optional<TextureCache::Stamp> TextureCache::StampOf(const std::string &path) {
    std::error_code error;
    Stamp stamp;
    stamp.size = std::filesystem::file_size(path, error);
    if (!error) {
        stamp.modified = std::filesystem::last_write_time(path, error);
    }
    if (error) {
        return std::nullopt;
    }
    return stamp;
}

std::shared_ptr<Texture> TextureCache::Cached(const std::string &path, const Stamp &stamp) const {
    auto it = entries_.find(path);
    if (it == entries_.end() || it->second.size != stamp.size ||
        it->second.modified != stamp.modified) {
        return nullptr;
    }
    return it->second.texture;
}

std::shared_ptr<Texture> TextureCache::Find(const std::string &path) {
    std::optional<Stamp> stamp = StampOf(path);
    return stamp ? Cached(path, *stamp) : nullptr;
}

void TextureCache::Put(const std::string &path, std::shared_ptr<Texture> texture) {
    if (std::optional<Stamp> stamp = StampOf(path)) {
        entries_[path] = {std::move(texture), stamp->size, stamp->modified};
    }
}

std::shared_ptr<Texture> TextureCache::Get(const std::string &path) {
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
    entries_[path] = {texture, stamp->size, stamp->modified};
    return texture;
}
