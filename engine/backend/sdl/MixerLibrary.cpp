/*
 * Fills the table of SDL_mixer entry points by looking each one up by name, and hands that step to
 * LoadedOnce.
 */
#include "engine/backend/sdl/MixerLibrary.h"

#include "engine/net/RuntimeLibrary.h"

namespace {

std::string Fill(MixerLibrary &l) {
    RuntimeLibrary so(GLIMMERFOLD_MIXER_LIBRARY);
    // The chain stops at the first name that fails, and the table counts as complete only if all
    // resolve. A function added to the struct needs its lookup here too, or it stays null.
    bool complete =
        so.Resolve("Mix_OpenAudio", l.OpenAudio) &&
        so.Resolve("Mix_AllocateChannels", l.AllocateChannels) &&
        so.Resolve("Mix_LoadWAV_RW", l.LoadWAV_RW) &&
        so.Resolve("Mix_PlayChannel", l.PlayChannel) && so.Resolve("Mix_Volume", l.Volume) &&
        so.Resolve("Mix_HaltChannel", l.HaltChannel) && so.Resolve("Mix_Playing", l.Playing) &&
        so.Resolve("Mix_Pause", l.Pause) && so.Resolve("Mix_Resume", l.Resume) &&
        so.Resolve("Mix_FreeChunk", l.FreeChunk) && so.Resolve("Mix_CloseAudio", l.CloseAudio);
    return complete ? std::string() : so.Error();
}

} // namespace

const MixerLibrary *MixerLibrary::Load(std::string &error) { return LoadedOnce(error, Fill); }
