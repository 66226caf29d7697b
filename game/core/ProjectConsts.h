// ProjectConsts: where the content server is. The base URL is a build setting
// (GLIMMERFOLD_CONTENT_URL) that the command line's --content-url may replace at start-up.
#pragma once

#include <string>

struct ProjectConsts {
    static constexpr const char *AppsLevelsURI = "/apps/glimmerfold/levels_internal.json";
    static constexpr const char *DEFAULT_BACKEND_SERVER_URL = GLIMMERFOLD_CONTENT_URL;
    static inline std::string BackendServerURL = DEFAULT_BACKEND_SERVER_URL;

    static void Reset() { BackendServerURL = DEFAULT_BACKEND_SERVER_URL; }
};
