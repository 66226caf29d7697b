/*
 * Plays clips from a list through one audio source, so the sounds share a single clip slot.
 */
#include "game/settings/AudioManager.h"

#include "engine/media/AudioSource.h"
#include "engine/scene/SceneObject.h"

void AudioManager::OnStart() {
    // Without an AudioSource on the object the reference is not set here, and PlaySound returns
    // early while it is empty.
    if (auto *source = Owner()->GetComponent<AudioSource>()) {
        audioSource = source->RefAs<AudioSource>();
    }
}

void AudioManager::PlaySound(std::int32_t index) {
    AudioSource *source = audioSource.Get();
    if (!source) {
        return;
    }
    if (audioClips.size() >= 2 && index >= 0 && static_cast<size_t>(index) < audioClips.size()) {
        source->clip = audioClips[static_cast<size_t>(index)];
    }
    source->Play();
}
