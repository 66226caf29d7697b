#include "game/play/HintEffect.h"

void HintEffect::SpawnHintEffect(SceneObject &) {}
void HintEffect::DestroyMe() {}
