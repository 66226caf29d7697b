// SFX_Manager: the seven sound effects. The one live player subscribes a handler to each of the
// hub's seven sound events; each handler puts its clip on the single audio source and plays it,
// so a new effect replaces one still playing. Whether effects are wanted is checked by the
// raisers (Settings::sfx_sounds), not here. One instance survives scene loads
// (`sFX_Manager_instance`); a later one destroys its own object and subscribes nothing.
// Thread: main thread only.
#pragma once

#include "engine/media/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>

class AudioSource;

class SFX_Manager : public Behaviour {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    Clip level_select;
    Clip miss_Click;
    Clip found_difference;
    Clip hint_use;
    Clip player_won;
    Clip home_press;
    Clip player_lost;
    Ref<AudioSource> audioSource;

    static inline Ref<SFX_Manager> sFX_Manager_instance;

    void OnCreate() override;
    void OnDestroy() override;

    void PlayLevelSelectSFX() { Play(level_select); }
    void PlayMissClickSFX() { Play(miss_Click); }
    void PlayFoundDifferenceSFX() { Play(found_difference); }
    void PlayHintUseSFX() { Play(hint_use); }
    void PlayPlayerWonSFX() { Play(player_won); }
    void PlayPlayerLostSFX() { Play(player_lost); }
    void PlayHomePressSFX() { Play(home_press); }

private:
    void Play(const Clip &clip);
    bool subscribed_ = false;
};
