/*
 * Opens the library on construction and records failures as text for the caller.
 */
#include "engine/net/RuntimeLibrary.h"

#include <SDL_error.h>
#include <SDL_loadso.h>

RuntimeLibrary::RuntimeLibrary(const std::string &name) : name_(name) {
    object_ = SDL_LoadObject(name.c_str());
    if (!object_) {
        error_ = "cannot load " + name + ": " + SDL_GetError();
    }
}

void *RuntimeLibrary::Find(const char *symbol) {
    if (!object_) {
        return nullptr;
    }
    void *found = SDL_LoadFunction(object_, symbol);
    // Keeps the first reason: if "a" and then "b" are missing, error_ still names "a".
    if (!found && error_.empty()) {
        error_ = name_ + " has no " + symbol;
    }
    return found;
}
