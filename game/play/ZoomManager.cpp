#include "game/play/ZoomManager.h"

void ZoomManager::OnCreate() {}
void ZoomManager::Zoom() {}
void ZoomManager::ChangeUIImage() {}
void ZoomManager::SetLabel(const std::string &) {}
void ZoomManager::SetButtonPicture(const Picture &) {}
