#include "game/play/PlayerController.h"

void PlayerController::OnCreate() {}
void PlayerController::OnUpdate() {}
void PlayerController::FindDiffrence() {}
void PlayerController::MissClickHandle(float, float) {}
Routine PlayerController::ShowFoundIntegrator(Ref<BoxShape2D>) {
    co_return;
}
Routine PlayerController::ExitPause() {
    co_return;
}
void PlayerController::TapInput() {}
void PlayerController::PauseInput() {}
void PlayerController::SelectLeadingPicture() {}
RaycastHit2D PlayerController::HitTest() const {
    return {};
}
GameManager *PlayerController::FindGameManager() {
    return nullptr;
}
void PlayerController::TapOnPictures() {}
void PlayerController::PlayRevisitSound() {}
