#include "engine/net/CurlLibrary.h"

#include "engine/net/RuntimeLibrary.h"

namespace {

struct Loaded {
    CurlLibrary library;
    bool usable = false;
    std::string error;
};

void LoadInto(Loaded &loaded) {
    RuntimeLibrary so(GLIMMERFOLD_CURL_LIBRARY);
    CurlLibrary &l = loaded.library;
    bool complete = so.Resolve("curl_global_init", l.global_init) &&
                    so.Resolve("curl_version_info", l.version_info) &&
                    so.Resolve("curl_easy_init", l.easy_init) &&
                    so.Resolve("curl_easy_setopt", l.easy_setopt) &&
                    so.Resolve("curl_easy_getinfo", l.easy_getinfo) &&
                    so.Resolve("curl_easy_strerror", l.easy_strerror) &&
                    so.Resolve("curl_easy_cleanup", l.easy_cleanup) &&
                    so.Resolve("curl_multi_init", l.multi_init) &&
                    so.Resolve("curl_multi_add_handle", l.multi_add_handle) &&
                    so.Resolve("curl_multi_remove_handle", l.multi_remove_handle) &&
                    so.Resolve("curl_multi_perform", l.multi_perform) &&
                    so.Resolve("curl_multi_info_read", l.multi_info_read) &&
                    so.Resolve("curl_multi_poll", l.multi_poll) &&
                    so.Resolve("curl_multi_wakeup", l.multi_wakeup) &&
                    so.Resolve("curl_multi_cleanup", l.multi_cleanup);
    if (!complete) {
        loaded.error = so.Error();
        return;
    }
    if (CURLcode code = l.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        loaded.error = std::string("libcurl does not start: ") + l.easy_strerror(code);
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
