/*
 * Passes each disable on to the current event hub, if one exists.
 */
#include "game/scenes/PauseScreenLeave.h"

#include "game/core/GameEvents.h"

void PauseScreenLeave::OnDisable() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->FireBaseLevelPauseLeave();
    }
}
