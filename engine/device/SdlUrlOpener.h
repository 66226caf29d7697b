// SdlUrlOpener: opens links with SDL_OpenURL (the desktop browser, or the store app on a phone).
// The link is passed as one argument, never through a shell. Thread: main thread only.
#pragma once

#include "engine/device/UrlOpener.h"

class SdlUrlOpener : public UrlOpener {
public:
    bool Open(const std::string &url) override;
};
