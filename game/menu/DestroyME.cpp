/*
 * Asks the engine to destroy the owner, and this component with it.
 */
#include "game/menu/DestroyME.h"

#include "engine/scene/Engine.h"

void DestroyME::KillME() {
    Owner()->GetEngine().Destroy(Owner());
}
