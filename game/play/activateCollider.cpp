#include "game/play/activateCollider.h"

void activateCollider::OnStart() {}
