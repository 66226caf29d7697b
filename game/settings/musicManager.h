// musicManager: the background music. An endless sequence of clips picked at random from the
// current theme (three themes, index 0..2), played on its own audio source. Silent until the game
// scene has been entered once or a theme was picked (`start_play`); from then on every finished
// clip is followed on the next frame by another. `Settings::music` off stops the source.
// One instance survives scene loads (`musicManager_instance`); a later one destroys its object.
// Thread: main thread only.
#pragma once

#include "engine/media/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

class AudioSource;
class SceneObject;

class musicManager : public Behaviour {
public:
    using ClipList = std::vector<std::shared_ptr<const AudioClip>>;

    // The three themes: index 0, 1 and 2.
    ClipList type1_music;
    ClipList type2_music;
    ClipList type3_music;
    // The objects tagged "Music", looked up when created (and while empty); nothing else uses it.
    std::vector<Ref<SceneObject>> temp;
    Ref<AudioSource> audioSource;
    bool start_play = false;
    std::int32_t index = 0;

    static inline Ref<musicManager> musicManager_instance;

    void OnCreate() override;
    void OnUpdate() override { Music(); }

    // The per-frame step: stop when music is off, else start a new clip once none plays.
    void Music();
    // Puts a random clip of the current theme on the source; an unknown index or an empty theme
    // leaves the clip as it is.
    void ChooseMusicTheme();

private:
    void FindMusicObjects();
    bool is_instance_ = false;
};
