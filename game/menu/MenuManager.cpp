/*
 * Runs the menu from a single instance; is_instance_ keeps a duplicate from subscribing,
 * initialising or looking up scene parts. A level start goes through StartLoadDesiaredLevel into
 * LoadAsyncScene. The hub's next-level event instead runs NextLevelRoutine, which picks a position
 * with GeatFirstActiveLevel and fires that cell's button, or sets
 * GameManagerData::CloseBlackScreen when it finds nothing to start. The panel methods report to
 * the hub and switch the panels, and OnUpdate looks up missing scene parts while the menu scene is
 * active.
 */
#include "game/menu/MenuManager.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/LevelPreviewDisplayer.h"
#include "game/core/Const.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManagerData.h"
#include "game/core/SceneIndices.h"
#include "game/core/SceneTags.h"
#include "game/core/Settings.h"
#include "game/menu/DontDestroy.h"
#include "game/menu/ResetUIConfig.h"
#include "game/menu/TabsHandler.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

constexpr std::int32_t GAME_SCENE_OFFSET = 2;
constexpr double NEXT_LEVEL_DELAY = 0.2;

enum MainScreenCode : std::int32_t { SETTINGS_CODE = 6, STATS_CODE = 7, LEVEL_CODE = 8 };

GameEvents *Hub() {
    return GameEvents::current.Get();
}

// The first child of the active object tagged `tag`, or an empty reference.
Ref<SceneObject> FirstChildOfTagged(Engine &engine, const std::string &tag) {
    // The search finds only active objects, so a panel that is switched off is reached through its
    // tagged parent.
    SceneObject *holder = engine.FindWithTag(tag);
    SceneObject *first = holder ? holder->GetChild(0) : nullptr;
    return first ? first->Self() : Ref<SceneObject>();
}

std::int64_t WholeSecondsNow() {
    return static_cast<std::int64_t>(Time::Now());
}

} // namespace

void MenuManager::OnCreate() {
    // The flag has to be settled before the first OnEnable, which tests it before subscribing.
    is_instance_ = ClaimSingleInstance(menuManager_instance);
}

void MenuManager::OnEnable() {
    // A subscribed duplicate would make one next-level event start two routines.
    if (!is_instance_) {
        return;
    }
    if (GameEvents *hub = Hub()) {
        hub->OnNextLevel.Add(this, &MenuManager::LoadNextLevel);
        hub->OnUpdateLevelsRemain.Add(this, &MenuManager::UpdateLevelsRemaining);
    }
    if (Text *label = level_Remaines ? level_Remaines->GetComponent<Text>() : nullptr) {
        // The label is blank until UpdateLevelsRemaining fills it, which needs tabs_rdy.
        label->text.clear();
    }
}

void MenuManager::OnDisable() {
    if (GameEvents *hub = Hub()) {
        hub->OnNextLevel.Remove(this, &MenuManager::LoadNextLevel);
        hub->OnUpdateLevelsRemain.Remove(this, &MenuManager::UpdateLevelsRemaining);
    }
}

void MenuManager::OnStart() {
    if (!is_instance_) {
        return;
    }
    SetActiveIfPresent(black_screen, false);
    SetActiveIfPresent(settings_canvas, false);
    if (GameEvents *hub = Hub()) {
        hub->UpdateLevelsTabs();
    }
    Device::Of(Owner()->GetEngine()).GetVibration().Initialise();
}

void MenuManager::OnUpdate() {
    if (!is_instance_) {
        return;
    }
    bool missing = !level_Remaines || !reset_UI || !settings_canvas || !Acievment_canvas ||
                   !black_screen || !createLevels;
    if (missing && Owner()->GetEngine().Scenes().ActiveSceneIndex() == MENU_SCENE_INDEX) {
        FindMissingSceneParts();
    }
}

void MenuManager::FindMissingSceneParts() {
    Engine &engine = Owner()->GetEngine();
    SceneObject *menu = engine.FindWithTag(SceneTags::MENU);
    // The label and the grid have no tag lookup of their own; both come from the references held
    // by the DontDestroy component on the tagged menu object.
    DontDestroy *canvas = menu ? menu->GetComponent<DontDestroy>() : nullptr;
    if (canvas && !level_Remaines) {
        level_Remaines = canvas->Text;
    }
    if (canvas && !createLevels) {
        if (SceneObject *content = canvas->Content.Get()) {
            if (auto *grid = content->GetComponent<LevelPreviewDisplayer>()) {
                createLevels = grid->RefAs<LevelPreviewDisplayer>();
            }
        }
    }
    if (!settings_canvas) {
        settings_canvas = FirstChildOfTagged(engine, SceneTags::SETTINGS);
    }
    if (!Acievment_canvas) {
        Acievment_canvas = FirstChildOfTagged(engine, SceneTags::ACIEVMENT);
    }
    if (!black_screen) {
        black_screen = FirstChildOfTagged(engine, SceneTags::BLACK);
    }
}

void MenuManager::StartLoadDesiaredLevel() {
    // The event carries only the code, so the shared second is zeroed first; otherwise the value
    // left by an earlier tab report would still stand beside the level code.
    FireBaseParameters::main_screen_second_CONST = 0;
    if (GameEvents *hub = Hub()) {
        hub->FireBaseMainScreenEvents(LEVEL_CODE);
        hub->LevelPlay();
    }
    if (Settings::vabration) {
        Device::Of(Owner()->GetEngine()).GetVibration().Peek();
    }
    StartRoutine(LoadAsyncScene(GAME_SCENE_OFFSET));
}

Routine MenuManager::LoadAsyncScene(std::int32_t offset) {
    SceneManager &scenes = Owner()->GetEngine().Scenes();
    // From the menu scene, index 1, an offset of 2 gives 3, which the cap lowers to 2, the last
    // scene.
    int target = std::min(scenes.ActiveSceneIndex() + offset, LAST_SCENE_INDEX);
    std::shared_ptr<SceneLoad> load = scenes.LoadSceneAsync(target);
    while (!load->is_done) {
        co_await NextFrame();
    }
}

void MenuManager::ShowResetUI(LevelIndex *cell) {
    // The panel is shown even when no cell is given; the reset button is bound only when both the
    // dialog component and the cell exist.
    SetActiveIfPresent(reset_UI, true);
    ResetUIConfig *dialog = reset_UI ? reset_UI->GetComponent<ResetUIConfig>() : nullptr;
    if (!dialog || !cell) {
        return;
    }
    dialog->OpenFor(*cell);
}

void MenuManager::LoadNextLevel() {
    if (GameManagerData::Levels_Count == 0) {
        return;
    }
    // The position is passed by value, so a change to levelindex_data during the delay does not
    // affect the search.
    StartRoutine(NextLevelRoutine(GameManagerData::levelindex_data));
}

Routine MenuManager::NextLevelRoutine(std::int32_t current) {
    co_await WaitSeconds(NEXT_LEVEL_DELAY);
    FireBaseParameters::main_screen_second_CONST = 0;
    GameManagerData::loadnext_level = false;
    // With 10 levels, position 9 stops here, while position 8 goes on to search 9 and then 0 to 7.
    if (current + 1 >= GameManagerData::Levels_Count) {
        // Last position: no wrap-around search.
        GameManagerData::CloseBlackScreen = true;
        co_return;
    }
    std::int32_t next = nextlevel_index;
    // A missing grid or cell makes the search throw, and the routine then reuses the stored
    // position: 0 at first, or -1 after a search that found nothing, which closes the cover below.
    try {
        next = GeatFirstActiveLevel(current);
    } catch (const std::exception &) {
        next = nextlevel_index;
    }
    nextlevel_index = next;
    if (next < 0) {
        GameManagerData::CloseBlackScreen = true;
        co_return;
    }
    StartNextLevelAt(next);
}

void MenuManager::StartNextLevelAt(std::int32_t position) {
    LevelPreviewDisplayer *grid = createLevels.Get();
    SceneObject *cell = nullptr;
    // NextLevelRoutine has already ruled out negative positions, so only the upper bound is
    // checked before indexing.
    if (grid && position < static_cast<std::int32_t>(grid->levels.size())) {
        cell = grid->levels[static_cast<size_t>(position)].Get();
    }
    Button *button = cell ? cell->GetComponent<Button>() : nullptr;
    if (!button) {
        // Nothing can be started: take the cover down instead of leaving the player under it.
        GameManagerData::CloseBlackScreen = true;
        return;
    }
    // Goes through the cell's own button, so the next level starts with the same actions as a tap
    // on that cell.
    button->Fire();
}

std::int32_t MenuManager::GeatFirstActiveLevel(std::int32_t current) {
    LevelPreviewDisplayer *grid = createLevels.Get();
    if (!grid) {
        throw std::runtime_error("no level grid");
    }
    // Levels_Count and the grid's size are separate values, so each position is checked against
    // the real list before use. NextLevelRoutine catches what is thrown here.
    auto cell_at = [grid](std::int32_t position) -> SceneObject & {
        if (position < 0 || position >= static_cast<std::int32_t>(grid->levels.size())) {
            throw std::runtime_error("no cell at position " + std::to_string(position));
        }
        SceneObject *cell = grid->levels[static_cast<size_t>(position)].Get();
        if (!cell) {
            throw std::runtime_error("cell destroyed at position " + std::to_string(position));
        }
        return *cell;
    };
    // With 6 levels and current 3 the order is 4, 5, 0, 1, 2. The current position is not tested,
    // so -1 means that no other level is open. Completion is read from the cell's tag alone.
    for (std::int32_t i = current + 1; i < GameManagerData::Levels_Count; ++i) {
        if (cell_at(i).tag != Const::completestag_CONST) {
            return i;
        }
    }
    for (std::int32_t i = 0; i < current; ++i) {
        SceneObject &cell = cell_at(i);
        if (cell.tag != Const::completestag_CONST) {
            Log::Error(cell.tag);
            return i;
        }
    }
    return -1;
}

void MenuManager::UpdateLevelsRemaining() {
    if (!GameManagerData::tabs_rdy) {
        return;
    }
    // Raised before the label is written, so that the lists can be rebuilt from the grid before
    // TabsHandler supplies the remaining count.
    if (GameEvents *hub = Hub()) {
        hub->UpdateLevelsTabs();
    }
    if (Text *label = level_Remaines ? level_Remaines->GetComponent<Text>() : nullptr) {
        label->text = std::string(LEVELS_REMAINING_TEXT) + TabsHandler::GetLevelRemaines();
    }
}

void MenuManager::SettingsUI() {
    if (GameEvents *hub = Hub()) {
        hub->FireBaseMainScreenEvents(SETTINGS_CODE);
        hub->FireBaseSettingScreenVisit();
    }
    // The open and close methods of both panels set all three canvases, so the result does not
    // depend on which one was up before.
    SetActiveIfPresent(settings_canvas, true);
    SetActiveIfPresent(menu_canvas, false);
    SetActiveIfPresent(Acievment_canvas, false);
}

void MenuManager::CloseSettingsUI() {
    SetActiveIfPresent(settings_canvas, false);
    SetActiveIfPresent(menu_canvas, true);
    SetActiveIfPresent(Acievment_canvas, false);
}

void MenuManager::AchievmentUI() {
    if (GameEvents *hub = Hub()) {
        hub->FireBaseMainScreenEvents(STATS_CODE);
        hub->FireBaseStatsScreenVisit();
    }
    SetActiveIfPresent(settings_canvas, false);
    SetActiveIfPresent(menu_canvas, false);
    SetActiveIfPresent(Acievment_canvas, true);
    // Kept until CloseAcievmentUI publishes it.
    Stats_screen_time = WholeSecondsNow();
}

void MenuManager::CloseAcievmentUI() {
    // Set before the leave event, which takes no argument. The value is the second of opening, so
    // a panel opened at 30.8 s gives 30 whenever it is closed.
    FireBaseParameters::stats_screen_second_CONST = Stats_screen_time;
    Stats_screen_time = 0;
    if (GameEvents *hub = Hub()) {
        hub->FireBaseStatsScreenLeave();
    }
    SetActiveIfPresent(settings_canvas, false);
    SetActiveIfPresent(menu_canvas, true);
    SetActiveIfPresent(Acievment_canvas, false);
}

void MenuManager::QuitGameMenu() {
    SetActiveIfPresent(quit_Game, true);
}

void MenuManager::QuitGame() {
    Device::Of(Owner()->GetEngine()).Quit();
}

void MenuManager::CancelQuitMenu() {
    SetActiveIfPresent(quit_Game, false);
}
