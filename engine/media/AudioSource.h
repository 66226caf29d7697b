// AudioSource: plays clips on its object through the engine's AudioDevice. Play starts `clip`
// from the beginning, replacing what Play started before; PlayOneShot layers a clip on top
// without touching the main one; Stop ends both. IsPlaying tells about the main clip only.
// Hiding or destroying the object stops its sounds; a hidden or disabled source does not play
// (logged).
// Thread: main thread only.
#pragma once

#include "engine/media/AudioClip.h"
#include "engine/media/AudioDevice.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

class AudioSource : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;

    // Starts `clip` (nothing when there is none).
    void Play();
    // Plays `one_shot` once at volume * volume_scale, alongside the main clip.
    void PlayOneShot(std::shared_ptr<const AudioClip> one_shot, float volume_scale = 1.0f);
    void Stop();
    bool IsPlaying() const;

    float Volume() const { return volume_; }
    // 0..1; applies to the sounds playing now too.
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }

    void OnDisable() override { Stop(); }

private:
    AudioDevice &Device() const;

    float volume_ = 1;
    bool loop_ = false;
    VoiceId voice_ = 0;
    std::vector<VoiceId> one_shots_;
};
