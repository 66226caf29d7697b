/*
 * Mirrors the process-wide flags of Settings on a screen of off markers and writes each toggle
 * back to them. Creation draws the markers for the variant in use; later changes go through Flip
 * or TabConfig, which update the screen's copy, the marker and the flag together. References to
 * the surviving menu and music objects are refilled per frame while one is empty. The theme window
 * and the help screen are separate paths that switch objects on and off, the former also steering
 * the music player.
 */
#include "game/settings/Settings_Manager.h"

#include "engine/device/Device.h"
#include "engine/media/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/content/LevelsLoader.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameEvents.h"
#include "game/core/SceneIndices.h"
#include "game/core/SceneTags.h"
#include "game/core/Settings.h"
#include "game/menu/MenuManager.h"
#include "game/settings/MusicTheme.h"
#include "game/settings/musicManager.h"

namespace {

// Positions in `offs`: the scene's marker list must follow this order.
enum Marker : std::int32_t { SFX = 0, MUSIC = 1, VIBRATION = 2, TAP = 3, COUNTERS = 4 };

Vibration &DeviceVibration() {
    return Device::Of(Engine::Current()).GetVibration();
}

// One bool toggle: the flipped process-wide value goes to the screen's copy, its marker and back
// to the process-wide flag.
void Flip(bool &setting, bool &copy, Settings_Manager &screen, std::int32_t marker) {
    // The new value comes from the process-wide flag, not from the screen's copy, which starts
    // false on a new screen. With the flag true and the copy still false, the result is false and
    // the off marker appears.
    copy = !setting;
    if (copy) {
        screen.On(marker);
    } else {
        screen.Off(marker);
    }
    setting = copy;
}

} // namespace

// ---- creation and every frame -------------------------------------------------------------

void Settings_Manager::OnCreate() {
    // CloseMusicTheme invokes the method by this name after its delay.
    RegisterMethod("MusicTypeConfig", [this] { MusicTypeConfig(); });
    // pause_screen must be set before creation, since it selects which markers are drawn.
    if (pause_screen) {
        Init1();
    } else {
        Init();
    }
    SceneObject *music_object = Owner()->GetEngine().FindWithTag(SceneTags::MUSIC);
    audio_sfx = music_object ? music_object->Self() : Ref<SceneObject>();
}

void Settings_Manager::OnStart() {
    // The back button gets this listener in the menu scene alone; elsewhere the method ends here.
    if (Owner()->GetEngine().Scenes().ActiveSceneIndex() != MENU_SCENE_INDEX) {
        return;
    }
    if (Button *back = Back_Buttom.Get()) {
        // Captures nothing and looks the menu up on each press, so it holds no pointer that could
        // outlive the menu.
        back->AddListener([] {
            if (MenuManager *menu = MenuManager::menuManager_instance.Get()) {
                menu->CloseSettingsUI();
            }
        });
    }
}

void Settings_Manager::OnUpdate() {
    // One empty reference triggers all four lookups, repeated each frame until none is empty.
    if (!MenuCanvas || !levelsLoader || !menuManager || !musicManager) {
        FindMissing();
    }
}

// A lookup that finds nothing keeps the reference held: the menu canvas is hidden while the help
// is open, and losing it then would leave the player on an empty screen when the help closes.
void Settings_Manager::FindMissing() {
    if (MenuManager::menuManager_instance) {
        menuManager = MenuManager::menuManager_instance;
    }
    if (SceneObject *menu = Owner()->GetEngine().FindWithTag(SceneTags::MENU)) {
        MenuCanvas = menu->Self();
    }
    if (LevelsLoader::levelsLoader_instance) {
        levelsLoader = LevelsLoader::levelsLoader_instance;
    }
    if (musicManager::musicManager_instance) {
        musicManager = musicManager::musicManager_instance;
    }
}

// ---- showing the flags --------------------------------------------------------------------

void Settings_Manager::SetMarker(std::int32_t index, bool shown) {
    // A list of fewer than two markers is treated as absent, so even index 0 shows nothing. The
    // pause variant's three markers accept 0 to 2.
    if (offs.size() < 2 || index < 0 || static_cast<size_t>(index) >= offs.size()) {
        return;
    }
    SetActiveIfPresent(offs[static_cast<size_t>(index)], shown);
}

void Settings_Manager::On(std::int32_t index) {
    // The marker means "off", so switching a setting on hides it.
    SetMarker(index, false);
}

void Settings_Manager::Off(std::int32_t index) {
    SetMarker(index, true);
}

void Settings_Manager::ShowVibration() {
    if (Settings::vabration) {
        On(VIBRATION);
        // The device's vibration is initialised both here, when a screen opens with the flag on,
        // and when the toggle turns it on.
        DeviceVibration().Initialise();
    } else {
        Off(VIBRATION);
    }
}

void Settings_Manager::ShowSoundEffects() {
    Settings::sfx_sounds ? On(SFX) : Off(SFX);
}

void Settings_Manager::ShowMusic() {
    Settings::music ? On(MUSIC) : Off(MUSIC);
}

void Settings_Manager::Init() {
    // A tap setting of 1 shows the marker; other values hide it.
    Settings::tab_use_setting == 1 ? Off(TAP) : On(TAP);
    ShowVibration();
    ShowSoundEffects();
    ShowMusic();
    Settings::counters ? On(COUNTERS) : Off(COUNTERS);
}

void Settings_Manager::Init1() {
    ShowVibration();
    ShowSoundEffects();
    ShowMusic();
}

// ---- toggles ------------------------------------------------------------------------------

void Settings_Manager::SFXSoundsConfig() {
    Flip(Settings::sfx_sounds, sfx_sounds, *this, SFX);
}

void Settings_Manager::MusicConfig() {
    // The music player stops or starts on its next frame.
    Flip(Settings::music, music, *this, MUSIC);
}

void Settings_Manager::ViabrationConfig() {
    Flip(Settings::vabration, viabration, *this, VIBRATION);
    // Flip has already stored the new value in `viabration`, so this tests the state after the
    // toggle.
    if (viabration) {
        DeviceVibration().Initialise();
    } else {
        DeviceVibration().Cancel();
    }
}

void Settings_Manager::CountersConfig() {
    Flip(Settings::counters, counters, *this, COUNTERS);
}

void Settings_Manager::TabConfig() {
    // 1 becomes 2 and hides the marker; any other value becomes 1 and shows it.
    if (tab_use == 1) {
        tab_use = 2;
        On(TAP);
    } else {
        tab_use = 1;
        Off(TAP);
    }
    Settings::tab_use_setting = tab_use;
}

// ---- the theme window ---------------------------------------------------------------------

void Settings_Manager::MusicTypeConfig() {
    if (SceneObject *window = musicTheme.Get()) {
        // One method both opens and closes, going by the window's own active state and not its
        // parents'.
        window->SetActive(!window->IsActiveSelf());
    }
}

void Settings_Manager::CloseMusicTheme() {
    // The delayed call flips the window's state, so closing relies on the window still being open
    // when the delay ends.
    Invoke("MusicTypeConfig", CLOSE_THEME_DELAY);
}

void Settings_Manager::ChangeMusicTheme() {
    SceneObject *window = musicTheme.Get();
    MusicTheme *theme = window ? window->GetComponent<MusicTheme>() : nullptr;
    ::musicManager *player = musicManager.Get();
    // The member can still be empty before OnUpdate has filled it, so the live instance is the
    // fallback.
    if (!player) {
        // Before `::` the language looks up only types and namespaces, so this names the class
        // despite the member of the same name.
        player = musicManager::musicManager_instance.Get();
    }
    if (!theme || !player) {
        return;
    }
    // Lets the player start outside the game scene; without it a pick made in the menu could stay
    // silent.
    player->start_play = true;
    player->index = theme->index();
    if (AudioSource *source = player->audioSource.Get(); source && source->IsPlaying()) {
        // The player picks a new clip only when its source is idle. Stopping it makes the next
        // frame choose from the new theme instead of waiting for the old clip to end.
        source->Stop();
    }
}

// ---- help ---------------------------------------------------------------------------------

void Settings_Manager::HelpScreen() {
    // The cast drops the fraction: 12.9 is kept as 12.
    help_screen_time = static_cast<std::int64_t>(Time::Now());
    SetActiveIfPresent(MenuCanvas, false);
    SetActiveIfPresent(SettingsCanvas, false);
    SetActiveIfPresent(HelpCanvas, true);
}

void Settings_Manager::CloseHelpScreen() {
    // Stored before the event is raised, so the value is in place when handlers run.
    FireBaseParameters::help_screen_second_CONST = help_screen_time;
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->FireBaseHelpScreenLeave();
    }
    SetActiveIfPresent(MenuCanvas, true);
    SetActiveIfPresent(SettingsCanvas, true);
    SetActiveIfPresent(HelpCanvas, false);
}

// Unlike CloseHelpScreen, this returns straight to the menu: the settings canvas is not shown and
// no leave event is raised.
void Settings_Manager::CloseFirstTimeHelpScreen() {
    SetActiveIfPresent(firsttime_help, false);
    SetActiveIfPresent(HelpCanvas, false);
    SetActiveIfPresent(MenuCanvas, true);
    SetActiveIfPresent(back_firstTime, false);
}
