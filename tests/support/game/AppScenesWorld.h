// AppScenesWorld: the content world with the app's own scenes registered, for tests that start
// the game as the app does (the start-up scene, then the menu and the game scene). The start-up
// scene brings the app's own event hub, so the world's is dropped; preferences are closed before
// and after, so each test opens its own store.
#pragma once

#include "tests/support/game/ContentWorld.h"

class AppScenesWorld : public ContentWorld {
protected:
    AppScenesWorld();
    ~AppScenesWorld() override;
};
