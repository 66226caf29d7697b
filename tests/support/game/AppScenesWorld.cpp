/*
 * Swaps the inherited world's event hub for a clean state in which the registered game scenes can
 * start, closing the shared preferences at both ends.
 */
#include "tests/support/game/AppScenesWorld.h"

#include "engine/io/PreferenceStore.h"
#include "engine/scene/Engine.h"
#include "game/core/GameEvents.h"
#include "game/menu/TabsHandler.h"
#include "game/scenes/SceneRegistry.h"

AppScenesWorld::AppScenesWorld() {
    PreferenceStore::CloseShared();
    TabsHandler::Clear();
    // The owner is reached through hub, so hub is cleared only after this.
    engine.DestroyImmediate(hub->Owner());
    GameEvents::current.Reset();
    hub = nullptr;
    RegisterGameScenes(engine.Scenes());
}

AppScenesWorld::~AppScenesWorld() { PreferenceStore::CloseShared(); }
