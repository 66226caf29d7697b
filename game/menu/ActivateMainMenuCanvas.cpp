#include "game/menu/ActivateMainMenuCanvas.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/SceneIndices.h"
#include "game/core/SceneTags.h"
#include "game/menu/ActivateAchievmentButtoms.h"
#include "game/menu/DontDestroy.h"
#include "game/menu/MenuManager.h"
#include "game/settings/Settings_Manager.h"

namespace {

Ref<SceneObject> RefOf(SceneObject *object) {
    return object ? object->Self() : Ref<SceneObject>();
}
} // namespace

// Also when the menu scene arrives: the canvas is shown before that frame's first-frame hooks, so
// the level cells it hid start (and show their numbers) in the frame that first draws them.
void ActivateMainMenuCanvas::OnEnable() {
    ShowMenuCanvas();
}

void ActivateMainMenuCanvas::OnUpdate() {
    ShowMenuCanvas();
}

void ActivateMainMenuCanvas::ShowMenuCanvas() {
    Engine &engine = Owner()->GetEngine();
    if (engine.Scenes().ActiveSceneIndex() != MENU_SCENE_INDEX) {
        return;
    }
    if (!Main_Menu || !Setting || !Achievment || !menuManager) {
        FindMissing();
    }
    SceneObject *menu = Main_Menu.Get();
    DontDestroy *canvas = menu ? menu->GetComponent<DontDestroy>() : nullptr;
    SceneObject *visible = canvas ? canvas->safe_area.Get() : nullptr;
    if (!visible || visible->IsActiveSelf()) {
        return;
    }
    visible->SetActive(true);
    // One camera draws every canvas here, so there is no camera to hand over.
    HandFirstTimeHelp();
    BindStatsBack();
}

void ActivateMainMenuCanvas::FindMissing() {
    Engine &engine = Owner()->GetEngine();
    if (!Main_Menu) {
        Main_Menu = RefOf(engine.FindWithTag(SceneTags::MENU));
    }
    if (!Setting) {
        Setting = RefOf(engine.FindWithTag(SceneTags::SETTINGS));
    }
    if (!Achievment) {
        Achievment = RefOf(engine.FindWithTag(SceneTags::ACIEVMENT));
    }
    if (!menuManager) {
        menuManager = MenuManager::menuManager_instance;
    }
}

void ActivateMainMenuCanvas::HandFirstTimeHelp() {
    if (auto *settings = Owner()->GetEngine().FindObjectOfType<Settings_Manager>()) {
        settings->firsttime_help = First_time_help;
    }
}

void ActivateMainMenuCanvas::BindStatsBack() {
    ActivateAchievmentButtoms *buttons =
        ActivateAchievmentButtoms::achievmentButtoms_instance.Get();
    Button *back = buttons ? buttons->Back_Buttom.Get() : nullptr;
    if (!back) {
        return;
    }
    back->RemoveAllListeners();
    back->AddListener([] {
        if (MenuManager *menu = MenuManager::menuManager_instance.Get()) {
            menu->CloseAcievmentUI();
        }
    });
}
