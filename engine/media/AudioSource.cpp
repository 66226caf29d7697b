/*
 * Turns calls on a scene object into device voices. Play and PlayOneShot refuse while the source
 * is inactive, otherwise they start a voice and keep its id: one slot for the main clip, a list
 * for layered sounds. Stop, which OnDisable also calls, ends and forgets them.
 */
#include "engine/media/AudioSource.h"

#include "engine/log/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

AudioDevice &AudioSource::Device() const {
    return AudioDevice::Of(Owner()->GetEngine());
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        // A hidden source would never be stopped by its own OnDisable.
        Log::Error("AudioSource of '" + Owner()->name + "': cannot play while hidden or disabled");
        return;
    }
    AudioDevice &device = Device();
    // The device ignores id 0, so the first Play needs no test; a null clip leaves voice_ at 0.
    device.Stop(voice_);
    voice_ = device.Play(clip, volume_, loop_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> one_shot, float volume_scale) {
    if (!IsActiveAndEnabled()) {
        Log::Error("AudioSource of '" + Owner()->name + "': cannot play while hidden or disabled");
        return;
    }
    AudioDevice &device = Device();
    // Drops finished ids, so the list does not keep growing with each shot.
    std::erase_if(one_shots_, [&](VoiceId v) { return !device.IsPlaying(v); });
    if (VoiceId v = device.Play(std::move(one_shot), volume_ * volume_scale, false)) {
        one_shots_.push_back(v);
    }
}

void AudioSource::Stop() {
    // Returning early keeps a source without sounds from installing a device through Device().
    if (voice_ == 0 && one_shots_.empty()) {
        return;
    }
    AudioDevice &device = Device();
    device.Stop(voice_);
    voice_ = 0;
    for (VoiceId v : one_shots_) {
        device.Stop(v);
    }
    one_shots_.clear();
}

bool AudioSource::IsPlaying() const {
    return voice_ != 0 && Device().IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice &device = Device();
    device.SetVolume(voice_, volume_);
    for (VoiceId v : one_shots_) {
        device.SetVolume(v, volume_);
    }
}
