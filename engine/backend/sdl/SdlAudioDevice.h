// SdlAudioDevice: plays clips through SDL_mixer. Each voice takes a mixer channel; a clip's
// decoded chunk is kept per clip so a sound effect played often is decoded once. When the audio
// device cannot be opened (no sound card), Open returns nullptr and the game keeps the headless
// one. Thread: main thread only.
#pragma once

#include "engine/media/AudioDevice.h"

#include <map>
#include <memory>

struct Mix_Chunk;

class SdlAudioDevice : public AudioDevice {
public:
    static std::shared_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    // Holds every voice where it is (the app went to the background) or lets them go on. A
    // held voice still counts as playing, so music sequencing waits with it.
    void SetPaused(bool paused);

private:
    SdlAudioDevice() = default;
    Mix_Chunk *Chunk(const std::shared_ptr<const AudioClip> &clip);
    int ChannelOf(VoiceId voice) const;

    std::map<const AudioClip *, std::pair<std::shared_ptr<const AudioClip>, Mix_Chunk *>> chunks_;
    std::map<int, VoiceId> channel_voice_;
    VoiceId next_voice_ = 0;
};
