/*
 * Takes a level from play to its pause, win or lose screen and out to another scene. A win or loss
 * first saves the level, then reports it and starts a routine that stops taps and shows the screen
 * after a delay. The leaving buttons report the action, refresh the level tags, save again and
 * start a scene load. currentLevel is the record they share: CopyLevelState fills it from the
 * GameManager and SaveInLocalFolder writes it out. Without a GameManager nothing is saved.
 */
#include "game/play/GameLevelManager.h"

#include "engine/log/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/content/CurrentLevelFile.h"
#include "game/core/Achievement.h"
#include "game/core/Const.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManagerData.h"
#include "game/core/Settings.h"
#include "game/play/GameManager.h"
#include "game/play/PlayerController.h"

#include <cstdint>

namespace {

GameEvents *Hub() {
    return GameEvents::current.Get();
}

} // namespace

void GameLevelManager::OnCreate() {
    if (auto *manager = Owner()->GetComponent<GameManager>()) {
        gameManager = manager->RefAs<GameManager>();
    }
}

void GameLevelManager::OnAppPause(bool paused) {
    auto *manager = gameManager.Get();
    // A won or lost level is skipped because WinScreen and LoseScreen do their own saving.
    if (!paused || !manager || manager->isplayer_Win || manager->isplayer_lost) {
        return;
    }
    // A level sent to the background may be closed by the system: keep its state as a leaving
    // button would save it, without touching anything else of the running level.
    CopyLevelState(*manager);
    SaveInLocalFolder();
}

void GameLevelManager::Pause() {
    auto *manager = gameManager.Get();
    // Once the level is won or lost only the leaving buttons lead on: a pause pressed during the
    // result screen's delay would otherwise resume taps behind it.
    if (!manager || manager->IsLevelOver()) {
        return;
    }
    // The name and time are stored before the event is raised, so its handlers can read this
    // pause's values.
    FireBaseParameters::level_name_CONST = manager->level_id;
    FireBaseParameters::level_pause_time_CONST = static_cast<std::int64_t>(Time::Now());
    if (auto *hub = Hub()) {
        hub->FireBaseLevelPauseVisit();
    }
    if (auto *input = playerController.Get()) {
        input->isingame = false;
    }
    SetActiveIfPresent(game_canvas, false);
    SetActiveIfPresent(pause_canvas, true);
    time = manager->current_seconds;
}

void GameLevelManager::WinScreen() {
    auto *manager = gameManager.Get();
    if (!manager) {
        return;
    }
    // False saves without leaving the scene. Saving comes before the delay, so the result is kept
    // even if the app is closed before the screen appears.
    SaveDataAndLoadMenu(false);
    FireBaseParameters::level_name_CONST = manager->level_id;
    Achievement::SaveAverageMissPerLevel();
    Achievement::SaveAverageHintPerLevel();
    Achievement::SaveAverageWinTime(manager->current_seconds);
    Achievement::SaveAverageDifferenceTime();
    if (auto *hub = Hub()) {
        hub->FireBaseWinScreenVisit();
    }
    GameManagerData::win_ad = true;
    StartRoutine(Win());
}

void GameLevelManager::LoseScreen() {
    auto *manager = gameManager.Get();
    if (!manager) {
        return;
    }
    SaveDataAndLoadMenu(false);
    FireBaseParameters::level_name_CONST = manager->level_id;
    Achievement::SaveAverageMissPerLevel();
    Achievement::SaveAverageHintPerLevel();
    Achievement::SaveAverageLoseTime(manager->current_seconds);
    Achievement::SaveAverageDifferenceTime();
    if (auto *hub = Hub()) {
        hub->FireBaseFailScreenVisit();
    }
    StartRoutine(Lose());
    // The request is made at once here, while a win makes its own only after the win screen is
    // shown.
    RequestAdIfIdle(2);
}

Routine GameLevelManager::Win() {
    // Taps are switched off before the wait, so none count during the delay.
    if (auto *input = playerController.Get()) {
        input->isingame = false;
    }
    co_await WaitSeconds(WIN_SCREEN_DELAY);
    SetActiveIfPresent(win_canvas, true);
    if (auto *hub = Hub()) {
        hub->RateUsInit();
    }
    RequestAdIfIdle(1);
}

Routine GameLevelManager::Lose() {
    if (auto *input = playerController.Get()) {
        input->isingame = false;
    }
    co_await WaitSeconds(LOSE_SCREEN_DELAY);
    SetActiveIfPresent(lose_canvas, true);
    if (auto *hub = Hub()) {
        hub->RateUsInit();
    }
}

void GameLevelManager::RequestAdIfIdle(int toggle) {
    // A request already pending, or a running ad timer, keeps its state: a second call neither
    // repeats the request nor replaces its toggle.
    if (!GameManagerData::load_ad && !GameManagerData::ad_timer) {
        GameManagerData::load_ad = true;
        GameManagerData::ad_timer_toggle = toggle;
    }
}

// The analytics steps every leaving button shares: its action, the level's name, then the
// screen's leave event.
void GameLevelManager::ReportScreenLeave(std::string &action_field, const char *action,
                                         void (GameEvents::*leave_event)()) {
    // action_field refers to one of the FireBaseParameters strings, so this assignment must come
    // before the leave event that reports it.
    action_field = action;
    if (auto *manager = gameManager.Get()) {
        FireBaseParameters::level_name_CONST = manager->level_id;
    }
    if (auto *hub = Hub()) {
        (hub->*leave_event)();
    }
}

void GameLevelManager::BackButton() {
    ReportScreenLeave(FireBaseParameters::win_screen_action_CONST, "back",
                      &GameEvents::FireBaseWinScreenLeave);
    LeaveToMenu();
}

void GameLevelManager::FaildBackButton() {
    ReportScreenLeave(FireBaseParameters::fail_screen_action_CONST, "back",
                      &GameEvents::FireBaseFailScreenLeave);
    LeaveToMenu();
}

void GameLevelManager::NextButton() {
    ReportScreenLeave(FireBaseParameters::win_screen_action_CONST, "next",
                      &GameEvents::FireBaseWinScreenLeave);
    LeaveToNextLevel();
}

void GameLevelManager::FaildNextButton() {
    ReportScreenLeave(FireBaseParameters::fail_screen_action_CONST, "next",
                      &GameEvents::FireBaseFailScreenLeave);
    LeaveToNextLevel();
}

void GameLevelManager::ResetButton() {
    ReportScreenLeave(FireBaseParameters::fail_screen_action_CONST, "reset",
                      &GameEvents::FireBaseFailScreenLeave);
    // Set before the scene is loaded again, as it is the loaded scene that starts the level anew.
    GameManagerData::isfirst_time = true;
    if (auto *manager = gameManager.Get()) {
        manager->UpdateLevelsTag();
    }
    // False because the reload is started on the next line; true would start a second load, of a
    // different scene.
    SaveDataAndLoadMenu(false);
    StartRoutine(LoadAsyncScene(0));
}

void GameLevelManager::LeaveToMenu() {
    auto *hub = Hub();
    // The home press is raised only while sound effects are on, so nothing but sound should depend
    // on it.
    if (hub && Settings::sfx_sounds) {
        hub->Onhomepress.Raise();
    }
    if (auto *manager = gameManager.Get()) {
        // The tags are refreshed before the save and the scene change, while this level's
        // GameManager is still there.
        manager->UpdateLevelsTag();
    }
    SaveDataAndLoadMenu(true);
    if (hub) {
        hub->UpdateLevelsRemain();
        hub->RateUsInit();
    }
}

void GameLevelManager::LeaveToNextLevel() {
    auto *manager = gameManager.Get();
    if (manager) {
        GameManagerData::levelindex_data = manager->level_index;
    }
    // Must be set before SaveDataAndLoadMenu, which reads the flag to decide whether to call
    // LoadNextLevel. The level index is stored first for the same reason.
    GameManagerData::loadnext_level = true;
    if (manager) {
        manager->UpdateLevelsTag();
    }
    SaveDataAndLoadMenu(true);
    if (auto *hub = Hub()) {
        hub->UpdateLevelsRemain();
    }
}

void GameLevelManager::CopyLevelState(GameManager &manager) {
    currentLevel.current_diffrences = manager.diffrences;
    currentLevel.current_hint_use = manager.current_hint_use;
    currentLevel.current_mistakes_made = manager.current_mistakes_made;
    currentLevel.current_magglass = manager.current_magglass_use;
    currentLevel.current_seconds = manager.current_seconds;
    currentLevel.diff_index.assign(manager.diff_found.begin(), manager.diff_found.end());
    currentLevel.isfirst_time = false;
    // Everything short of a win is stored as unsolved, including a lost level and one sent to the
    // background halfway.
    currentLevel.levelTag =
        manager.isplayer_Win ? Const::completestag_CONST : Const::unsolvedlstag_CONST;
    // Taken from the level data the manager holds, so that rewriting the record does not lose the
    // medal.
    currentLevel.medal_index = manager.currentLevelData.medal_index;
}

// Saves the level in either case; only with loadMain_menu true does it go on to load the preceding
// scene. The copy must come before the write, or the file would receive the previous state.
void GameLevelManager::SaveDataAndLoadMenu(bool loadMain_menu) {
    if (auto *manager = gameManager.Get()) {
        CopyLevelState(*manager);
    }
    if (auto *input = playerController.Get()) {
        // Restored on every save, so the flag is true again whichever way the level ends.
        input->InputByPlayer = true;
    }
    SaveInLocalFolder();
    if (!loadMain_menu) {
        return;
    }
    auto *hub = Hub();
    if (hub && GameManagerData::loadnext_level) {
        hub->LoadNextLevel();
    }
    StartRoutine(LoadAsyncScene(1));
    if (hub) {
        hub->UpdateLevelData();
    }
}

void GameLevelManager::SaveInLocalFolder() {
    // The level id names the saved record, so without a manager there is nothing to write to.
    if (auto *manager = gameManager.Get()) {
        CurrentLevelFile::Save(manager->level_id, currentLevel);
    }
}

Routine GameLevelManager::LoadAsyncScene(int index) {
    SceneManager &scenes = Owner()->GetEngine().Scenes();
    // The index counts back from the active scene: in scene 1, an index of 1 loads scene 0 and an
    // index of 0 loads scene 1 again.
    auto load = scenes.LoadSceneAsync(scenes.ActiveSceneIndex() - index);
    // The new scene may not take over until loading has reached 0.9.
    load->allow_activation = false;
    while (!load->is_done) {
        if (load->progress >= 0.9f) {
            load->allow_activation = true;
        }
        // Gives control back once per frame; without it the loop would block the main thread while
        // it waits.
        co_await NextFrame();
    }
}
