/*
 * Builds a status line from the GameManager on the same object and passes it to one shared display
 * step. That step vibrates if the setting allows, replaces the text and starts a routine that
 * shows the holder and later hides it. Without a GameManager both status requests return early,
 * with no vibration and no change on screen.
 */
#include "game/play/UITextManager.h"

#include "engine/device/Device.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/Settings.h"
#include "game/play/GameManager.h"

#include <string>

void UITextManager::OnCreate() {
    if (auto *manager = Owner()->GetComponent<GameManager>()) {
        gameManager = manager->RefAs<GameManager>();
    }
    if (SceneObject *holder = TextHolder.Get()) {
        holder->SetActive(false);
    }
}

void UITextManager::ShowHealthStatus() {
    GameManager *manager = gameManager.Get();
    if (!manager) {
        return;
    }
    ShowLine("Current lives " + std::to_string(manager->currentPlayer_hp) + " of " +
             std::to_string(manager->max_hp));
}

void UITextManager::ShowDifferencesStatus() {
    GameManager *manager = gameManager.Get();
    if (!manager) {
        return;
    }
    // diffrences counts what is still to be found: with 5 slots and 2 left, the line reads 3 of 5.
    ShowLine("Differences found " +
             std::to_string(GameManager::DIFFERENCE_SLOTS - manager->diffrences) + " of " +
             std::to_string(GameManager::DIFFERENCE_SLOTS));
}

void UITextManager::ShowLine(const std::string &line) {
    if (Settings::vabration) {
        Device::Of(Engine::Current()).GetVibration().Peek();
    }
    if (Text *text = textMeshPro.Get()) {
        text->text = line;
    }
    StartRoutine(ShowText());
}

Routine UITextManager::ShowText() {
    if (SceneObject *holder = TextHolder.Get()) {
        holder->SetActive(true);
    }
    co_await WaitSeconds(SHOW_SECONDS);
    // The reference is looked up again because the holder may be gone after the wait.
    if (SceneObject *holder = TextHolder.Get()) {
        holder->SetActive(false);
    }
}
