/*
 * Fills a table of libcurl function pointers from the shared library and starts libcurl once the
 * table is complete. Fill returns the reason for a failure, or an empty string on success, and
 * Load passes it to LoadedOnce.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/net/RuntimeLibrary.h"

namespace {

std::string Fill(CurlLibrary &l) {
    RuntimeLibrary so(GLIMMERFOLD_CURL_LIBRARY);
    // The chain stops at the first name that does not resolve, leaving the later pointers null.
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
        return so.Error();
    }
    // Runs after the whole table is resolved, since the failure text needs easy_strerror as well.
    if (CURLcode code = l.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        return std::string("libcurl does not start: ") + l.easy_strerror(code);
    }
    return {};
}

} // namespace

const CurlLibrary *CurlLibrary::Load(std::string &error) { return LoadedOnce(error, Fill); }
