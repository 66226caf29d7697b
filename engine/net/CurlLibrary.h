// CurlLibrary: libcurl's functions, loaded from the shared library at run time instead of linked,
// so the program starts without loading libcurl and the TLS, SSH, LDAP and Kerberos stacks it
// pulls in (a third of the process's libraries): the network thread loads it before its first
// transfer, while the main thread draws. The library is the one the build compiled against
// (GLIMMERFOLD_CURL_LIBRARY), with its own TLS, so https works as when linked.
// Thread: Load from any thread, once per process; the functions as libcurl documents them.
#pragma once

#include <curl/curl.h>

#include <string>

struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_version_info) version_info = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

    // The library, loaded and initialised (curl_global_init) on the first call; null when it
    // cannot be loaded or lacks a function, with the reason in `error` (every call gives the
    // same answer).
    static const CurlLibrary *Load(std::string &error);
};
