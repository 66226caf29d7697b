/*
 * Connects the hub's sound events to clip playback through one table of member pointers, walked
 * once to subscribe and once to unsubscribe. The instance that wins the single-instance claim
 * subscribes; `subscribed_` remembers this for the teardown.
 */
#include "game/settings/SFX_Manager.h"

#include "engine/media/AudioSource.h"
#include "engine/scene/Engine.h"
#include "game/core/GameEvents.h"

namespace {

// The seven sound events and their handlers, in the order they are subscribed.
struct SoundEvent {
    // Pointers to members, applied to the live hub and this player when the table is walked.
    GameEvent GameEvents::*event;
    void (SFX_Manager::*handler)();
};
// Creation and destruction both use this table, so a new row is subscribed and removed without
// further code.
constexpr SoundEvent SOUND_EVENTS[] = {
    {&GameEvents::OnLevelSelect, &SFX_Manager::PlayLevelSelectSFX},
    {&GameEvents::Onmissclick, &SFX_Manager::PlayMissClickSFX},
    {&GameEvents::Onfounddiffernece, &SFX_Manager::PlayFoundDifferenceSFX},
    {&GameEvents::Onhintuse, &SFX_Manager::PlayHintUseSFX},
    {&GameEvents::Onplayerwon, &SFX_Manager::PlayPlayerWonSFX},
    {&GameEvents::Onplayerlose, &SFX_Manager::PlayPlayerLostSFX},
    {&GameEvents::Onhomepress, &SFX_Manager::PlayHomePressSFX},
};

} // namespace

void SFX_Manager::OnCreate() {
    if (!ClaimSingleInstance(sFX_Manager_instance)) {
        return;
    }
    // Subscribing happens only here, so the hub must be live by now.
    if (GameEvents *hub = GameEvents::current.Get()) {
        for (const SoundEvent &sound : SOUND_EVENTS) {
            (hub->*sound.event).Add(this, sound.handler);
        }
        subscribed_ = true;
    }
}

void SFX_Manager::OnDestroy() {
    GameEvents *hub = GameEvents::current.Get();
    // A duplicate that lost the claim has nothing to remove, and a hub already gone holds no
    // handlers to take off.
    if (!subscribed_ || !hub) {
        return;
    }
    for (const SoundEvent &sound : SOUND_EVENTS) {
        (hub->*sound.event).Remove(this, sound.handler);
    }
    subscribed_ = false;
}

void SFX_Manager::Play(const Clip &clip) {
    if (AudioSource *source = audioSource.Get()) {
        // The clip goes on the source first, because Play starts whatever the source holds.
        source->clip = clip;
        source->Play();
    }
}
