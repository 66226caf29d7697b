// MixerLibrary: SDL_mixer's functions, loaded from the shared library when the first sound plays
// instead of linked, so the program starts without SDL_mixer and the codec stacks it pulls in
// (FluidSynth with GLib and JACK, FLAC, MP3, Opus, module music) that the game never uses for its
// WAV and Ogg clips. The library is the one the build compiled against
// (GLIMMERFOLD_MIXER_LIBRARY). Thread: Load from any thread, once per process.
#pragma once

#include <SDL_mixer.h>

#include <string>

struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;

    // The library, loaded on the first call; null when it cannot be loaded or lacks a function,
    // with the reason in `error` (every call gives the same answer).
    static const MixerLibrary *Load(std::string &error);
};
