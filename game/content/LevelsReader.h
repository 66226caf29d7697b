// LevelsReader: one HTTP GET of the downloaded catalogue from the content server, bodies
// decompressed (gzip, deflate) by the HTTP client and decoded as text (UTF-8 unless a byte-order
// mark says otherwise; the mark is dropped). An error status or a network failure fails the task
// with HttpError. Thread: main thread; the exchange runs on the network thread.
#pragma once

#include "engine/net/Task.h"

#include <string>

class LevelsReader {
public:
    // Reads from the content server named by ProjectConsts::BackendServerURL.
    LevelsReader();

    // The content server's base URL followed by "/apps/glimmerfold/levels_internal.json".
    const std::string AppsLevelsRequestURL;

    // The catalogue text; failures pass through to the caller.
    Task<std::string> Read();
    // The GET of AppsLevelsRequestURL.
    Task<std::string> DoHttpGetRequest();
};
