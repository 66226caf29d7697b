#include "engine/backend/sdl/MixerLibrary.h"

#include "engine/net/RuntimeLibrary.h"

namespace {

struct Loaded {
    MixerLibrary library;
    bool usable = false;
    std::string error;
};

void LoadInto(Loaded &loaded) {
    RuntimeLibrary so(GLIMMERFOLD_MIXER_LIBRARY);
    MixerLibrary &l = loaded.library;
    loaded.usable =
        so.Resolve("Mix_OpenAudio", l.OpenAudio) &&
        so.Resolve("Mix_AllocateChannels", l.AllocateChannels) &&
        so.Resolve("Mix_LoadWAV_RW", l.LoadWAV_RW) &&
        so.Resolve("Mix_PlayChannel", l.PlayChannel) && so.Resolve("Mix_Volume", l.Volume) &&
        so.Resolve("Mix_HaltChannel", l.HaltChannel) && so.Resolve("Mix_Playing", l.Playing) &&
        so.Resolve("Mix_Pause", l.Pause) && so.Resolve("Mix_Resume", l.Resume) &&
        so.Resolve("Mix_FreeChunk", l.FreeChunk) && so.Resolve("Mix_CloseAudio", l.CloseAudio);
    loaded.error = so.Error();
}

} // namespace

const MixerLibrary *MixerLibrary::Load(std::string &error) {
    // Made once, by whichever thread comes first; never destroyed, like the library.
    static const Loaded *loaded = [] {
        auto *made = new Loaded;
        LoadInto(*made);
        return made;
    }();
    error = loaded->error;
    return loaded->usable ? &loaded->library : nullptr;
}
