/*
 * Turns number codes into hub events: a known code raises exactly one event, and any other code
 * falls to the default and raises nothing. On creation the object first settles whether it is the
 * live hub, and only then does the hook get to see it.
 */
#include "game/core/GameEvents.h"

#include "engine/scene/Engine.h"

void GameEvents::OnCreate() {
    // The claim must come first, because the hook is meant only for the hub that becomes current.
    // The second test is needed since calling an empty std::function throws.
    if (ClaimSingleInstance(current) && on_current_set) {
        on_current_set(*this);
    }
}

void GameEvents::playSFX(std::int32_t code) {
    switch (code) {
    case 1:
        Onfounddiffernece.Raise();
        break;
    case 2:
        Onmissclick.Raise();
        break;
    case 3:
        Onhintuse.Raise();
        break;
    case 4:
        Onplayerwon.Raise();
        break;
    case 5:
        Onhomepress.Raise();
        break;
    case 6:
        OnLevelSelect.Raise();
        break;
    case 7:
        Onplayerlose.Raise();
        break;
    default:
        break;
    }
}

void GameEvents::FireBaseMainScreenEvents(std::int32_t code) {
    switch (code) {
    case 1:
        OnMain_Screen_Action_All.Raise();
        break;
    case 2:
        OnMain_Screen_Action_Completed.Raise();
        break;
    case 3:
        OnMain_Screen_Action_Unsolved.Raise();
        break;
    case 4:
        OnMain_Screen_Visit.Raise();
        break;
    case 5:
        OnMain_Screen_Action_Logo_borrik.Raise();
        break;
    case 6:
        OnMain_Screen_Action_Settings.Raise();
        break;
    case 7:
        OnMain_Screen_Action_Stats.Raise();
        break;
    case 8:
        OnMain_Screen_Action_Level.Raise();
        break;
    case 9:
        OnMain_Screen_Action_Logo_tessaly.Raise();
        break;
    default:
        break;
    }
}
