// AudioDevice: what plays sounds. Sources ask it to start a clip as a "voice" and poll whether the
// voice still plays. Each engine has one (AudioDevice::Of); without a backend it is the headless
// device, and the SDL backend replaces it with its SDL_mixer device via Engine::SetService.
// Voice ids are never reused; unknown or finished ids are ignored.
// Thread: main thread only.
#pragma once

#include "engine/media/AudioClip.h"

#include <memory>

class Engine;

using VoiceId = unsigned long long;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // The engine's device; installs the headless device on first use when none was set.
    static AudioDevice &Of(Engine &engine);

    // Starts `clip` at `volume` (0..1); a looping voice plays until stopped. Returns 0 (no
    // voice) for a null clip.
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
};
