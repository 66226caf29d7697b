// SdlAudioDevice: plays clips through SDL_mixer (loaded then: MixerLibrary). Each voice takes a
// mixer channel; a clip's decoded chunk is kept per clip so a sound effect played often is decoded
// once. The sound card is opened by Open or the first clip played, not when the device is made
// (opening it costs milliseconds the first frame need not wait for); when it cannot be opened (no
// sound card), that is logged once and the device behaves as the headless one from then on.
// Thread: main thread only.
#pragma once

#include "engine/media/AudioDevice.h"
#include "engine/media/HeadlessAudioDevice.h"

#include <map>
#include <memory>

struct Mix_Chunk;

class SdlAudioDevice : public AudioDevice {
public:
    // A device that opens the sound card on its first Play; `clock` times the headless
    // behaviour when the card cannot be opened.
    explicit SdlAudioDevice(const Clock &clock) : headless_(clock) {}
    ~SdlAudioDevice() override;

    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    // Holds every voice where it is (the app went to the background) or lets them go on. A
    // held voice still counts as playing, so music sequencing waits with it.
    void SetPaused(bool paused);

    // Opens the sound card now if it is not yet (the first Play does too); false when it is not
    // there (logged once).
    bool Open();
    // True once the sound card is open.
    bool IsOpen() const { return state_ == State::Open; }

private:
    enum class State { NotOpened, Open, Unavailable };
    Mix_Chunk *Chunk(const std::shared_ptr<const AudioClip> &clip);
    int ChannelOf(VoiceId voice) const;

    std::map<const AudioClip *, std::pair<std::shared_ptr<const AudioClip>, Mix_Chunk *>> chunks_;
    std::map<int, VoiceId> channel_voice_;
    VoiceId next_voice_ = 0;
    State state_ = State::NotOpened;
    const struct MixerLibrary *mix_ = nullptr; // loaded by the first Play
    HeadlessAudioDevice headless_;
};
