/*
 * Accepts or refuses a link by its length, its characters and a fixed list of schemes.
 */
#include "engine/device/UrlOpener.h"

#include <algorithm>
#include <cctype>

bool UrlOpener::IsAllowed(const std::string &url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || url.size() > 4096) {
        return false;
    }
    // Taking unsigned char keeps bytes from 0x80 up positive, so non-ASCII text fails the upper
    // bound.
    bool printable =
        std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F; });
    if (!printable) {
        return false;
    }
    std::string scheme = url.substr(0, colon);
    // Schemes compare without regard to case: "HTTPS" passes as "https".
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https" && scheme != "market" && scheme != "itms-apps") {
        return false;
    }
    // Something must follow "scheme://".
    return url.compare(colon, 3, "://") == 0 && url.size() > colon + 3;
}
