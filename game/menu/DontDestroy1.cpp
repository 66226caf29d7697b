/*
 * Claims an instance slot separate from DontDestroy's, so both objects can survive side by side.
 */
#include "game/menu/DontDestroy1.h"

#include "engine/scene/Engine.h"

void DontDestroy1::OnCreate() {
    ClaimSingleInstance(dontDestroy_instance1);
}
