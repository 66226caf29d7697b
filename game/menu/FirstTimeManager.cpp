/*
 * Decides at start, by the presence of a stored key, whether the first-run overlay is shown.
 * Updates then look up whichever tagged object is missing, but finding one does not repeat the
 * start-up choice. The help button's path uses a separate panel and, unlike the overlay, hides the
 * menu.
 */
#include "game/menu/FirstTimeManager.h"

#include "engine/io/PreferenceStore.h"
#include "engine/scene/Engine.h"
#include "game/core/SceneTags.h"

void FirstTimeManager::OnStart() {
    PreferenceStore &preferences = PreferenceStore::Shared();
    // Also the path taken when the menu scene is entered again in the same run, since the key was
    // written the first time.
    if (preferences.HasKey(FIRST_TIME_KEY)) {
        SetActiveIfPresent(back_firstTime, false);
        SetActiveIfPresent(firsttiemhelp, false);
        SetActiveIfPresent(Menu, true);
        return;
    }
    // Every change is committed to the store's file as it is made.
    preferences.SetString(FIRST_TIME_KEY, "true");
    // The menu stays visible under the overlay.
    SetActiveIfPresent(firsttiemhelp, true);
    SetActiveIfPresent(back_firstTime, true);
}

void FirstTimeManager::OnUpdate() {
    if (Menu && firsttiemhelp) {
        return;
    }
    Engine &engine = Owner()->GetEngine();
    if (!Menu) {
        if (SceneObject *menu = engine.FindWithTag(SceneTags::MENU)) {
            Menu = menu->Self();
        }
    }
    if (!firsttiemhelp) {
        if (SceneObject *help = engine.FindWithTag(SceneTags::HELP)) {
            firsttiemhelp = help->Self();
        }
    }
}

void FirstTimeManager::ShowFirstTimeHelp() {
    SetActiveIfPresent(Help_canvas, true);
    SetActiveIfPresent(Menu, false);
}
