// AudioManager: the game scene's extra sound player. The tap input asks it for clip 1 when a
// found difference is tapped again (the found marker's sound). Its audio source is taken from
// its own object on the first frame. Thread: main thread only.
#pragma once

#include "engine/media/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

class AudioSource;

class AudioManager : public Behaviour {
public:
    std::vector<std::shared_ptr<const AudioClip>> audioClips;
    Ref<AudioSource> audioSource;

    void OnStart() override;

    // Plays audioClips[index]; with fewer than two clips, or an index outside the list, the
    // source plays the clip it already has.
    void PlaySound(std::int32_t index);
};
