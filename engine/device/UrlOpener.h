// UrlOpener: hands a link to the system (browser or store app). Device::OpenURL checks the link
// with IsAllowed before any opener sees it: web pages (http, https) and store pages (market,
// itms-apps) only, no blanks or control characters, so a link from content can never become a
// local file, a custom handler or a command.
// Thread: main thread only.
#pragma once

#include <string>

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens a link that passed IsAllowed; true when the system took it.
    virtual bool Open(const std::string &url) = 0;

    static bool IsAllowed(const std::string &url);
};
