#include "game/play/TapManager.h"

void TapManager::OnStart() {}
void TapManager::OnUpdate() {}
void TapManager::HandleTouch(const Touch &) {}
void TapManager::HandleEnded(const Touch &) {}
void TapManager::HandOverTap() {}
