/*
 * Keeps music going by polling: each frame checks the flag, then whether the source is idle, and
 * starts a random clip when it is. State set from outside, `index` and `start_play`, takes effect
 * at the next idle frame, so a theme change needs the source stopped to be heard at once. An
 * instance that lost the single-instance claim skips the whole step.
 */
#include "game/settings/musicManager.h"

#include "engine/media/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneIndices.h"
#include "game/core/SceneTags.h"
#include "game/core/Settings.h"

#include <random>

namespace {

// Music picks draw from their own source, so they never shift the seeded sequence of hint
// choices (a --seed run repeats its hints whatever the clips' lengths).
std::size_t RandomClip(std::size_t count) {
    // Static, so it is seeded once and later picks continue the same sequence.
    static std::mt19937 generator{std::random_device{}()};
    // Both bounds are inclusive: 3 clips give 0 to 2. A count of 0 would wrap around, so callers
    // must rule out an empty list.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
}
} // namespace

void musicManager::OnCreate() {
    SceneObject *self = Owner();
    if (auto *source = self->GetComponent<AudioSource>()) {
        audioSource = source->RefAs<AudioSource>();
    }
    FindMusicObjects();
    is_instance_ = ClaimSingleInstance(musicManager_instance);
}

void musicManager::FindMusicObjects() {
    temp.clear();
    for (SceneObject *object : Owner()->GetEngine().FindAllWithTag(SceneTags::MUSIC)) {
        temp.push_back(object->Self());
    }
}

void musicManager::Music() {
    // Keeps a duplicate from playing over the surviving player.
    if (!is_instance_) {
        return;
    }
    AudioSource *source = audioSource.Get();
    if (!Settings::music) {
        if (source) {
            source->Stop();
        }
        return;
    }
    if (temp.empty()) {
        FindMusicObjects();
    }
    if (!source || source->IsPlaying()) {
        return;
    }
    // Entering the game scene latches start_play, so music goes on after the return to the menu.
    if (Owner()->GetEngine().Scenes().ActiveSceneIndex() == GAME_SCENE_INDEX || start_play) {
        start_play = true;
        // If no clip is chosen, Play runs with the clip already on the source.
        ChooseMusicTheme();
        source->Play();
    }
}

void musicManager::ChooseMusicTheme() {
    const ClipList *theme = nullptr;
    switch (index) {
    case 0:
        theme = &type1_music;
        break;
    case 1:
        theme = &type2_music;
        break;
    case 2:
        theme = &type3_music;
        break;
    default:
        return;
    }
    AudioSource *source = audioSource.Get();
    if (theme->empty() || !source) {
        return;
    }
    // Each draw is independent, so the same clip may come twice in a row.
    source->clip = (*theme)[RandomClip(theme->size())];
}
