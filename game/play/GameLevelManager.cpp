#include "game/play/GameLevelManager.h"

void GameLevelManager::OnCreate() {}
void GameLevelManager::OnAppPause(bool) {}
void GameLevelManager::Pause() {}
void GameLevelManager::WinScreen() {}
void GameLevelManager::LoseScreen() {}
Routine GameLevelManager::Win() {
    co_return;
}
Routine GameLevelManager::Lose() {
    co_return;
}
void GameLevelManager::BackButton() {}
void GameLevelManager::NextButton() {}
void GameLevelManager::FaildBackButton() {}
void GameLevelManager::FaildNextButton() {}
void GameLevelManager::ResetButton() {}
void GameLevelManager::SaveDataAndLoadMenu(bool) {}
void GameLevelManager::SaveInLocalFolder() {}
Routine GameLevelManager::LoadAsyncScene(int) {
    co_return;
}
std::string GameLevelManager::SerializeCurrentLevel(const CurrentLevelData &) {
    return "{}";
}
void GameLevelManager::LeaveToMenu() {}
void GameLevelManager::LeaveToNextLevel() {}
void GameLevelManager::RequestAdIfIdle(int) {}
void GameLevelManager::CopyLevelState(GameManager &) {}
bool GameLevelManager::WriteCurrentLevelFile(const std::string &, const CurrentLevelData &) {
    return false;
}
