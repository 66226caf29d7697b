// Settings_Manager: the settings screen, in two variants of one class. The menu variant (the
// menu scene's settings panel) has five toggles (sound effects, music, vibration, single/double
// tap, counters), the music theme window and the help screen; the pause variant
// (`pause_screen`, the game scene's pause screen) has the first three toggles. Each toggle flips
// one process-wide flag of Settings and shows or hides its off marker (`offs`, by index:
// 0 sound effects, 1 music, 2 vibration, 3 tap: shown while single tap, 4 counters). Nothing is
// stored: a new screen shows the flags as they stand in memory.
// It also closes the first-run help, whose objects the menu hands it (ActivateMainMenuCanvas).
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <vector>

class Button;
class LevelsLoader;
class MenuManager;
class Text;
class musicManager;

class Settings_Manager : public Behaviour {
public:
    static constexpr double CLOSE_THEME_DELAY = 0.2;

    // Off markers by setting index; the pause variant has the first three.
    std::vector<Ref<SceneObject>> offs;
    // This screen's own copy of the tap setting, the base of its tap toggle.
    std::int32_t tab_use = 1;
    bool viabration = false;
    bool sfx_sounds = false;
    bool counters = false;
    bool music = false;
    std::int32_t music_type = 0;
    Ref<Text> debug;
    bool pause_screen = false;
    Ref<SceneObject> HelpCanvas;
    Ref<SceneObject> SettingsCanvas;
    // The surviving menu canvas (tag "Menu").
    Ref<SceneObject> MenuCanvas;
    // The object tagged "Music", looked up when created.
    Ref<SceneObject> audio_sfx;
    Ref<LevelsLoader> levelsLoader;
    // The first-run help's close button and panel.
    Ref<SceneObject> back_firstTime;
    Ref<SceneObject> firsttime_help;
    // Engine time in whole seconds at which the help screen was last opened.
    std::int64_t help_screen_time = 0;
    Ref<MenuManager> menuManager;
    Ref<Button> Back_Buttom;
    // The music theme window, carrying MusicTheme.
    Ref<SceneObject> musicTheme;
    Ref<::musicManager> musicManager;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // Bound to the screen's controls.
    void SFXSoundsConfig();
    void MusicConfig();
    void ViabrationConfig();
    void TabConfig();
    void CountersConfig();
    void MusicTypeConfig();
    void HelpScreen();
    void CloseHelpScreen();
    void CloseFirstTimeHelpScreen();
    // Called by the theme window.
    void ChangeMusicTheme();
    void CloseMusicTheme();

    // Shows the flags on the markers: the menu variant all five, the pause variant (Init1)
    // vibration, sound effects and music.
    void Init();
    void Init1();
    // Hides / shows the off marker `index` (with at least two markers and that one present).
    void On(std::int32_t index);
    void Off(std::int32_t index);

private:
    void ShowVibration();
    void ShowSoundEffects();
    void ShowMusic();
    void FindMissing();
    void SetMarker(std::int32_t index, bool shown);
};
