// HeadlessUrlOpener: opens nothing; logs and remembers the links it was given, for tests and
// automation.
// Thread: main thread only.
#pragma once

#include "engine/device/UrlOpener.h"
#include "engine/log/Log.h"

#include <string>
#include <vector>

class HeadlessUrlOpener : public UrlOpener {
public:
    bool Open(const std::string &url) override {
        Log::Debug("OpenURL (headless, not opened): " + url);
        opened_.push_back(url);
        return true;
    }
    // The last link opened, or "" when none was.
    std::string LastUrl() const { return opened_.empty() ? "" : opened_.back(); }
    const std::vector<std::string> &Opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};
