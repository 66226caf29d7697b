// MenuManager: the menu's controller. It switches between the main menu and the settings and
// statistics panels, starts the level chosen in the grid by loading the game scene, opens the
// next level that is not completed after a result screen's "next", keeps the "Levels remaining: "
// label and opens the reset dialog and the quit confirmation. One instance survives scene loads
// (`menuManager_instance`); scene-1 panels are looked up again by tag while missing.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>

class LevelIndex;
class LevelPreviewDisplayer;

class MenuManager : public Behaviour {
public:
    static inline Ref<MenuManager> menuManager_instance; // the one live instance

    static constexpr const char *LEVELS_REMAINING_TEXT = "Levels remaining: ";

    Ref<SceneObject> level_Remaines;         // the "Levels remaining: " label
    Ref<SceneObject> reset_UI;               // the reset dialog, carrying ResetUIConfig
    Ref<SceneObject> settings_canvas;        // the settings panel
    Ref<SceneObject> Acievment_canvas;       // the statistics panel
    Ref<SceneObject> menu_canvas;            // the main menu panel
    Ref<SceneObject> black_screen;           // the cover shown while a next level opens
    Ref<LevelPreviewDisplayer> createLevels; // the grid builder; its cells in grid order
    Ref<SceneObject> quit_Game;              // the quit confirmation
    std::int32_t nextlevel_index = 0;        // position of the next level last chosen
    std::int64_t Stats_screen_time = 0;      // game second at which the statistics panel opened

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    // Counts the start and loads the game scene (a cell's tap or reset).
    void StartLoadDesiaredLevel();
    // Opens the reset dialog for a completed cell.
    void ShowResetUI(LevelIndex *cell);
    // Handler of OnNextLevel: starts the next level that is not completed.
    void LoadNextLevel();
    // Handler of OnUpdateLevelsRemain.
    void UpdateLevelsRemaining();
    // Loads the scene min(active + offset, 2) and waits until it is done.
    Routine LoadAsyncScene(std::int32_t offset);
    // The first position after `current`, then from the start, whose cell is not completed; -1
    // when there is none. Throws std::runtime_error when the grid or a cell is missing.
    std::int32_t GeatFirstActiveLevel(std::int32_t current);

    void SettingsUI();
    void CloseSettingsUI();
    void AchievmentUI();
    void CloseAcievmentUI();
    void QuitGameMenu();
    void QuitGame();
    void CancelQuitMenu();

private:
    Routine NextLevelRoutine(std::int32_t current);
    void StartNextLevelAt(std::int32_t position);
    void FindMissingSceneParts();
    bool is_instance_ = false;
};
