/*
 * Passes the link to SDL_OpenURL and turns a non-zero result into a logged error and false.
 */
#include "engine/device/SdlUrlOpener.h"

#include "engine/log/Log.h"

#include <SDL.h>

bool SdlUrlOpener::Open(const std::string &url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("OpenURL: the system could not open the link: " + std::string(SDL_GetError()));
        return false;
    }
    return true;
}
