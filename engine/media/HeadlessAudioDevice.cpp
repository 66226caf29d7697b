#include "engine/media/HeadlessAudioDevice.h"

#include <algorithm>

VoiceId HeadlessAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) {
        return 0;
    }
    journal_.push_back(clip->Name());
    VoiceId id = next_voice_++;
    voices_[id] = {std::move(clip), std::clamp(volume, 0.0f, 1.0f), loop, clock_.RealTime()};
    return id;
}

bool HeadlessAudioDevice::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return false;
    }
    const Voice &v = it->second;
    // The slack absorbs the rounding of a clock summed frame by frame, so a clip of exactly N
    // frames ends on the N-th frame after it started.
    return v.loop || clock_.RealTime() < v.started + v.clip->LengthSeconds() - END_SLACK_SECONDS;
}

void HeadlessAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

std::vector<std::string> HeadlessAudioDevice::PlayingClips() const {
    std::vector<std::string> names;
    for (const auto &[id, voice] : voices_) {
        if (IsPlaying(id)) {
            names.push_back(voice.clip->Name());
        }
    }
    return names;
}

float HeadlessAudioDevice::VolumeOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}
