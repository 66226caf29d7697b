/*
 * Claims the shared instance slot through which ActivateMainMenuCanvas reaches the back button.
 */
#include "game/menu/ActivateAchievmentButtoms.h"

void ActivateAchievmentButtoms::OnCreate() {
    ClaimSingleInstance(achievmentButtoms_instance);
}
