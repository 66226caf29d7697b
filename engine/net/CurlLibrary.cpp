#include "engine/net/CurlLibrary.h"

#include <SDL_loadso.h>

namespace {

struct Loaded {
    CurlLibrary library;
    bool usable = false;
    std::string error;
};

template <class F> bool Resolve(void *object, const char *name, F &function, std::string &error) {
    function = reinterpret_cast<F>(SDL_LoadFunction(object, name));
    if (!function) {
        error = std::string(GLIMMERFOLD_CURL_LIBRARY) + " has no " + name;
    }
    return function != nullptr;
}

void LoadInto(Loaded &loaded) {
    // Never unloaded: libcurl's global state lives as long as the process.
    void *object = SDL_LoadObject(GLIMMERFOLD_CURL_LIBRARY);
    if (!object) {
        loaded.error =
            std::string("cannot load ") + GLIMMERFOLD_CURL_LIBRARY + ": " + SDL_GetError();
        return;
    }
    CurlLibrary &l = loaded.library;
    std::string &e = loaded.error;
    bool complete = Resolve(object, "curl_global_init", l.global_init, e) &&
                    Resolve(object, "curl_version_info", l.version_info, e) &&
                    Resolve(object, "curl_easy_init", l.easy_init, e) &&
                    Resolve(object, "curl_easy_setopt", l.easy_setopt, e) &&
                    Resolve(object, "curl_easy_getinfo", l.easy_getinfo, e) &&
                    Resolve(object, "curl_easy_strerror", l.easy_strerror, e) &&
                    Resolve(object, "curl_easy_cleanup", l.easy_cleanup, e) &&
                    Resolve(object, "curl_multi_init", l.multi_init, e) &&
                    Resolve(object, "curl_multi_add_handle", l.multi_add_handle, e) &&
                    Resolve(object, "curl_multi_remove_handle", l.multi_remove_handle, e) &&
                    Resolve(object, "curl_multi_perform", l.multi_perform, e) &&
                    Resolve(object, "curl_multi_info_read", l.multi_info_read, e) &&
                    Resolve(object, "curl_multi_poll", l.multi_poll, e) &&
                    Resolve(object, "curl_multi_wakeup", l.multi_wakeup, e) &&
                    Resolve(object, "curl_multi_cleanup", l.multi_cleanup, e);
    if (!complete) {
        return;
    }
    if (CURLcode code = l.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        e = std::string("libcurl does not start: ") + l.easy_strerror(code);
        return;
    }
    loaded.usable = true;
}

} // namespace

const CurlLibrary *CurlLibrary::Load(std::string &error) {
    // Made once, by whichever thread comes first; never destroyed, like the library.
    static const Loaded *loaded = [] {
        auto *made = new Loaded;
        LoadInto(*made);
        return made;
    }();
    error = loaded->error;
    return loaded->usable ? &loaded->library : nullptr;
}
