// GameLevelManager: the game scene's screens and ways out of a level: pause, the win and lose
// screens after their delays, the leaving buttons, saving the level's state
// (CurrentLevelFile) and loading the next scene. Sits on the GameManager's object.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/content/CurrentLevelData.h"
#include "game/core/GameEvents.h"

#include <string>

class GameManager;
class PlayerController;
class SceneObject;

class GameLevelManager : public Behaviour {
public:
    static constexpr double WIN_SCREEN_DELAY = 1.0;
    static constexpr double LOSE_SCREEN_DELAY = 0.4;

    Ref<GameManager> gameManager;           // the level's controller, on the same object
    CurrentLevelData currentLevel;          // the record written to the saved level file
    Ref<SceneObject> game_canvas;           // the game screen
    Ref<SceneObject> pause_canvas;          // the pause screen
    Ref<SceneObject> win_canvas;            // the win screen
    Ref<SceneObject> lose_canvas;           // the lose screen
    Ref<PlayerController> playerController; // the tap input, switched off while a screen is up
    float time = 0;                         // the level timer's value when the pause screen opened

    void OnCreate() override;
    // Saves the level as a leaving button would when the app goes to the background mid-level.
    void OnAppPause(bool paused) override;

    void Pause();
    void WinScreen();
    void LoseScreen();
    Routine Win();
    Routine Lose();
    void BackButton();
    void NextButton();
    void FaildBackButton();
    void FaildNextButton();
    void ResetButton();
    void SaveDataAndLoadMenu(bool loadMain_menu);
    void SaveInLocalFolder();
    Routine LoadAsyncScene(int index);


private:
    // Copies the level's counters from the controller into currentLevel.
    void CopyLevelState(GameManager &manager);
    void ReportScreenLeave(std::string &action_field, const char *action,
                           void (GameEvents::*leave_event)());
    void LeaveToMenu();
    void LeaveToNextLevel();
    void RequestAdIfIdle(int toggle);
};
