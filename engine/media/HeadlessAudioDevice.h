// HeadlessAudioDevice: plays nothing, but a voice reports "playing" from the frame it starts until
// the clip's length has passed on the engine's real clock (time scale does not pause it, as it
// does not pause real sound), or until stopped; a looping voice plays until stopped. Under the
// fixed-step clock music sequencing is therefore testable frame by frame.
// It keeps a journal of the clips started, for tests. Thread: main thread only.
#pragma once

#include "engine/media/AudioDevice.h"
#include "engine/scene/Clock.h"

#include <map>
#include <string>
#include <vector>

class HeadlessAudioDevice : public AudioDevice {
public:
    explicit HeadlessAudioDevice(const Clock &clock) : clock_(clock) {}

    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    void StopAll() override { voices_.clear(); }
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;

    // Names of the clips started, in order.
    const std::vector<std::string> &Journal() const { return journal_; }
    // Names of the clips playing now.
    std::vector<std::string> PlayingClips() const;
    float VolumeOf(VoiceId voice) const;

private:
    static constexpr double END_SLACK_SECONDS = 1e-6;
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        double started = 0;
    };
    const Clock &clock_;
    std::map<VoiceId, Voice> voices_;
    std::vector<std::string> journal_;
    VoiceId next_voice_ = 1;
};
