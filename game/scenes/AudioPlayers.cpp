/*
 * Builds the sound objects, pairing each manager with an audio source on its own object and
 * handing it its clips. Music and effects use separate sources, so the music volume set here
 * leaves the effects alone. The found-marker player is built by a separate call because it belongs
 * to another scene.
 */
#include "game/scenes/AudioPlayers.h"

#include "engine/media/AudioSource.h"
#include "engine/scene/Engine.h"
#include "game/core/SceneTags.h"
#include "game/scenes/SceneSounds.h"
#include "game/settings/AudioManager.h"
#include "game/settings/SFX_Manager.h"
#include "game/settings/musicManager.h"

namespace {
constexpr float MUSIC_VOLUME = 0.6f;
} // namespace

void BuildAudioPlayers(Engine &engine) {
    SceneObject *music_object = engine.CreateObject("MusicPlayer");
    music_object->tag = SceneTags::MUSIC;
    auto *music_source = music_object->AddComponent<AudioSource>();
    music_source->SetVolume(MUSIC_VOLUME);
    auto *music = music_object->AddComponent<musicManager>();
    // Themes are numbered from 0 and the fields from 1, so type1_music takes theme 0.
    music->type1_music = SceneSounds::Theme(0);
    music->type2_music = SceneSounds::Theme(1);
    music->type3_music = SceneSounds::Theme(2);

    SceneObject *effects_object = engine.CreateObject("SoundEffects");
    auto *effects = effects_object->AddComponent<SFX_Manager>();
    // The effects manager is given its source explicitly; the other two managers are only placed
    // beside theirs, so each pair must stay on one object.
    effects->audioSource = effects_object->AddComponent<AudioSource>()->RefAs<AudioSource>();
    effects->level_select = SceneSounds::Effect("level_select");
    effects->miss_Click = SceneSounds::Effect("miss");
    effects->found_difference = SceneSounds::Effect("found");
    effects->hint_use = SceneSounds::Effect("hint");
    effects->player_won = SceneSounds::Effect("won");
    effects->home_press = SceneSounds::Effect("home");
    effects->player_lost = SceneSounds::Effect("lost");
}

void BuildFoundMarkerSound(Engine &engine) {
    SceneObject *object = engine.CreateObject("FoundMarkerSound");
    object->AddComponent<AudioSource>();
    object->AddComponent<AudioManager>()->audioClips = SceneSounds::FoundMarkers();
}
