/*
 * Keeps the tab bar in step with the lists in TabsHandler: the hub's update event rebuilds those
 * lists from the grid, then recolours the tabs by whether their lists are empty. A tab press sets
 * the colours, reports the tab timed so far, starts timing its own code, asks TabsHandler to show
 * its cells and refreshes the logo. start_count, second and cameFrom_tab carry the timing from one
 * press to the next.
 */
#include "game/menu/LevelsTabManager.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManagerData.h"
#include "game/core/SceneIndices.h"
#include "game/core/SceneTags.h"
#include "game/menu/TabsHandler.h"

namespace {

constexpr double LOGO_HIDE_SECONDS = 0.2;
const Color LABEL_ENABLED{0, 0, 0, 1};
const Color LABEL_DISABLED{0, 0, 0, 0.5f};

} // namespace

void LevelsTabManager::OnEnable() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->OnUpdateLevelsTabs.Add(this, &LevelsTabManager::OrderTabs);
    }
}

void LevelsTabManager::OnDisable() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->OnUpdateLevelsTabs.Remove(this, &LevelsTabManager::OrderTabs);
    }
}

void LevelsTabManager::OnStart() {
    start_count = false;
    second = 0;
    SetTabsOpacity();
}

void LevelsTabManager::OnUpdate() {
    // The tag search runs only while a reference is empty and the start-up scene is active, so a
    // frame with both set does no lookup.
    if (content && logo) {
        return;
    }
    Engine &engine = Owner()->GetEngine();
    if (engine.Scenes().ActiveSceneIndex() != STARTUP_SCENE_INDEX) {
        return;
    }
    if (!content) {
        if (SceneObject *found = engine.FindWithTag(SceneTags::CONTENT)) {
            content = found->Self();
        }
    }
    if (!logo) {
        if (SceneObject *found = engine.FindWithTag(SceneTags::LOGO)) {
            logo = found->Self();
        }
    }
}

void LevelsTabManager::OrderTabs() {
    SceneObject *grid = content.Get();
    // With no grid or no children the lists stay as they were, but the colours and the logo are
    // still refreshed.
    if (grid && grid->ChildCount() > 0) {
        TabsHandler::RebuildFrom(*grid);
    }
    SetTabsOpacity();
    StartOrderLogo();
}

void LevelsTabManager::ShowAllLevels() {
    // SetTabsOpacity does not touch the All tab, so the pressed colour set here survives the next
    // call.
    SetTabImage(All.Get(), Press_color);
    SetTabsOpacity();
    StartFireBaseEvent(ALL_TAB_CODE);
    TabsHandler::ShowAllLevels();
    StartOrderLogo();
}

void LevelsTabManager::ShowUnsolvedLevels() {
    // An empty list, or tabs that are not ready, ends the press before anything changes: colours,
    // timing and shown cells stay as they were.
    if (TabsHandler::unsolved_Levels.empty() || !GameManagerData::tabs_rdy) {
        return;
    }
    SetTabImage(All.Get(), original_color);
    SetTabsOpacity();
    // Has to follow SetTabsOpacity, which would put this tab back to its plain colour.
    SetTabImage(Unsolved.Get(), Press_color);
    StartFireBaseEvent(UNSOLVED_TAB_CODE);
    TabsHandler::ShowUnsolvedlevels();
    StartOrderLogo();
}

void LevelsTabManager::ShowCompleteLevels() {
    if (TabsHandler::complete_Levels.empty() || !GameManagerData::tabs_rdy) {
        return;
    }
    SetTabImage(All.Get(), original_color);
    SetTabsOpacity();
    SetTabImage(Compled.Get(), Press_color);
    StartFireBaseEvent(COMPLETED_TAB_CODE);
    TabsHandler::ShowCompletelevels();
    StartOrderLogo();
}

void LevelsTabManager::SetTabsOpacity() {
    bool no_complete = TabsHandler::complete_Levels.empty();
    SetTabImage(Compled.Get(), no_complete ? disabe_color : original_color);
    SetTabLabel(Compled.Get(), no_complete ? LABEL_DISABLED : LABEL_ENABLED);

    bool no_unsolved = TabsHandler::unsolved_Levels.empty();
    SetTabImage(Unsolved.Get(), no_unsolved ? disabe_color : original_color);
    SetTabLabel(Unsolved.Get(), no_unsolved ? LABEL_DISABLED : LABEL_ENABLED);
}

Routine LevelsTabManager::OrderLogo() {
    if (SceneObject *shown = logo.Get()) {
        shown->SetActive(false);
    }
    co_await WaitSeconds(LOGO_HIDE_SECONDS);
    // The reference is resolved again because the logo may have gone during the wait.
    if (SceneObject *shown = logo.Get()) {
        shown->SetActive(true);
    }
}

void LevelsTabManager::StartFireBaseEvent(std::int32_t code) {
    if (start_count) {
        // Published before the event, which carries only the tab code. Choosing All at 12.7 s and
        // Unsolved at 20 s reports code 1 with second 12.
        FireBaseParameters::main_screen_second_CONST = second;
        if (GameEvents *hub = GameEvents::current.Get()) {
            hub->FireBaseMainScreenEvents(cameFrom_tab);
        }
        start_count = false;
        second = 0;
    }
    ResetCount(code);
}

void LevelsTabManager::ResetCount(std::int32_t code) {
    start_count = true;
    second = static_cast<std::int64_t>(Time::Now());
    cameFrom_tab = code;
}

void LevelsTabManager::SetTabImage(SceneObject *tab, Color color) {
    if (Image *image = tab ? tab->GetComponent<Image>() : nullptr) {
        image->color = color;
    }
}

void LevelsTabManager::SetTabLabel(SceneObject *tab, Color color) {
    if (!tab) {
        return;
    }
    // Only the first child that has a Text is coloured; later ones keep their colour.
    for (const auto &child : tab->Children()) {
        if (Text *label = child->GetComponent<Text>()) {
            label->color = color;
            return;
        }
    }
}

void LevelsTabManager::StartOrderLogo() {
    // Routines need an active behaviour; a hidden tab bar simply skips the logo refresh.
    if (IsActiveAndEnabled()) {
        StartRoutine(OrderLogo());
    }
}
