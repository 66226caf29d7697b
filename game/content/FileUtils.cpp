/*
 * Cuts extensions out of paths and URLs by searching for characters, the URL form building on the
 * path form.
 */
#include "game/content/FileUtils.h"

std::string FileUtils::GetPathExtension(std::string_view path) {
    size_t last_separator = path.rfind('/');
    size_t last_dot = path.rfind('.');
    // In "a.b/c" the last dot precedes the last slash, so it belongs to a folder name.
    if (last_dot == std::string_view::npos ||
        (last_separator != std::string_view::npos && last_dot < last_separator)) {
        return {};
    }
    return std::string(path.substr(last_dot));
}

std::string FileUtils::GetExtension(std::string_view path) {
    std::string extension = GetPathExtension(path);
    if (size_t query = extension.find('?'); query != std::string::npos) {
        extension.resize(query);
    }
    return extension;
}
