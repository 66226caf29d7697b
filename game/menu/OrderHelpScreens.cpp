/*
 * Moves the owner to a fixed world x on each enable.
 */
#include "game/menu/OrderHelpScreens.h"

#include "engine/scene/SceneObject.h"

void OrderHelpScreens::OnEnable() {
    Vec3 at = Owner()->WorldPosition();
    at.x = HELP_STRIP_X;
    Owner()->SetWorldPosition(at);
}
