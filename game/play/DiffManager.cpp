#include "game/play/DiffManager.h"

void DiffManager::ShowFoundIntegration() {}
