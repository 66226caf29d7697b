// The settings and help screens of the menu and game scenes: the help panel with its pager, the
// menu's help button with the first-run help, the menu's settings panel (five toggles, the music
// theme window, the help button) and the settings part of the pause screen (three toggles).
// Every toggle is a tile with its icon, an off marker over the icon and a label.
// Thread: main thread only.
#pragma once

#include <vector>

class Button;
class Engine;
class SceneObject;

// What the help panel is made of, for the menu scene's wiring.
struct HelpPanelParts {
    // The panel (tag "Help"), hidden until the first-run help or a help button shows it.
    SceneObject *panel = nullptr;
    // The first-run help's close button (HelpCloseButton) and the help screen's back button
    // (HelpBackButton), at the same place: the close button, on top, is shown only while the
    // help was opened from the menu.
    Button *close_button = nullptr;
    Button *back_button = nullptr;
};

// The help canvas of the menu scene: nine pages in a pager with a row of page indicators.
HelpPanelParts BuildHelpPanel(Engine &engine);

// The settings controls in the settings panel of the menu scene (`settings_holder`, tag
// "Settings"; its first child is the panel with the face `face`), its Settings_Manager, the
// first-run help's FirstTimeManager and the menu's help button on `menu_scene_canvas`. Returns
// the help panel for the canvas activator's hand-over.
SceneObject *BuildMenuSettingsAndHelp(Engine &engine, SceneObject *settings_holder,
                                      SceneObject *face, Button *settings_back,
                                      SceneObject *menu_scene_canvas);

// The pause screen's settings part: sound effects, music and vibration, on `pause_canvas`.
// Returns the three tiles; the game scene puts hit shapes on them in front of the resume area,
// so a press on a tile changes a setting and does not resume the level.
std::vector<Button *> BuildPauseSettings(SceneObject *pause_canvas);
