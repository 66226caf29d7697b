// LevelsReader: one HTTP GET of the downloaded catalogue from the content server, bodies
// decompressed (gzip, deflate) by the HTTP client and decoded as text (UTF-8 unless a byte-order
// mark says otherwise; the mark is dropped). An error status, a network failure, a transfer over
// CATALOGUE_TRANSFER_SECONDS or a body over MAX_CATALOGUE_BYTES fails the task with HttpError.
// Thread: main thread; the exchange runs on the network thread.
#pragma once

#include "engine/net/Task.h"

#include <cstdint>
#include <string>

class LevelsReader {
public:
    // Seconds the whole exchange may take (tests lower it), and the most bytes the catalogue may
    // have after decompression (a 3,000-level catalogue is about 7 MB).
    static inline int CATALOGUE_TRANSFER_SECONDS = 60;
    static constexpr std::uint64_t MAX_CATALOGUE_BYTES = 32 * 1024 * 1024;

    // Reads from the content server named by ProjectConsts::BackendServerURL.
    LevelsReader();

    // The content server's base URL followed by "/apps/glimmerfold/levels_internal.json".
    const std::string AppsLevelsRequestURL;

    // The catalogue text; failures pass through to the caller.
    Task<std::string> Read();
    // The GET of AppsLevelsRequestURL.
    Task<std::string> DoHttpGetRequest();
};
