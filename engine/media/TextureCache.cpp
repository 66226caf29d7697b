#include "engine/media/TextureCache.h"

#include "engine/media/ImageDecoder.h"

TextureCache &TextureCache::Main() {
    static TextureCache cache;
    return cache;
}

std::shared_ptr<Texture> TextureCache::Get(const std::string &path) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    auto modified =
        error ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, error);
    if (error) {
        entries_.erase(path);
        return nullptr;
    }
    auto it = entries_.find(path);
    if (it != entries_.end() && it->second.size == size && it->second.modified == modified) {
        return it->second.texture;
    }
    auto texture = ImageDecoder::TryLoadFile(path);
    if (!texture) {
        entries_.erase(path);
        return nullptr;
    }
    entries_[path] = {texture, size, modified};
    return texture;
}
