// ActivateMainMenuCanvas: brings the surviving menu canvas back when the menu scene is entered
// again: shows its visible part, hands the first-run help to the settings screen and binds the
// statistics panel's back button to the menu.
// Lives in the menu scene, and does this as the scene arrives and every frame after; looks the tagged panels up again every frame while one is missing.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class MenuManager;

class ActivateMainMenuCanvas : public Behaviour {
public:
    Ref<SceneObject> Main_Menu;
    Ref<SceneObject> Setting;
    Ref<SceneObject> Achievment;
    Ref<SceneObject> First_time_help;
    Ref<MenuManager> menuManager;

    void OnEnable() override;
    void OnUpdate() override;

private:
    void ShowMenuCanvas();
    void FindMissing();
    // Gives the settings screen the first-run help, which its close button hides.
    void HandFirstTimeHelp();
    void BindStatsBack();
};
