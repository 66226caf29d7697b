/*
 * Runs the menu's scenes on a test engine and gives tests handles to its live objects. The
 * constructor only registers the scenes; StartUp loads the first one and fills the grid, and
 * EnterMenu and EnterGame move on from there. The accessors follow static instances without a null
 * check, so they are usable only once StartUp has created those objects. Saved states go through
 * files, while levels go straight into the grid.
 */
#include "tests/support/game/MenuSceneFixture.h"

#include "engine/io/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/CurrentLevelData.h"
#include "game/content/LevelPreviewDisplayer.h"
#include "game/content/PreLevelInfo.h"
#include "game/core/GameManagerData.h"
#include "game/menu/DontDestroy.h"
#include "game/menu/FirstTimeManager.h"
#include "game/menu/LevelIndex.h"
#include "game/menu/LevelsTabManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PlayerStats.h"
#include "game/menu/TabsHandler.h"
#include "game/scenes/AudioPlayers.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/MenuCanvas.h"

#include <stdexcept>

namespace {
// StartUp's records and SaveState's found flags share this count, so that a saved state fits its
// level.
constexpr int DIFFERENCES = 5;
}

MenuSceneFixture::MenuSceneFixture() {
    TabsHandler::Clear();
    // A returning player: the menu opens without the first-run help (help tests delete the key).
    PreferenceStore::Shared().SetString(FirstTimeManager::FIRST_TIME_KEY, "true");
    SceneManager &scenes = engine.Scenes();
    scenes.Register(0, "Startup", [](Engine &e) {
        e.CreateObject("PlayerStats")->AddComponent<PlayerStats>();
        BuildAudioPlayers(e);
        // The canvas is an argument, so it is built before the controller that receives it.
        BuildMenuController(e, BuildMenuCanvas(e));
    });
    scenes.Register(1, "Menu", BuildMenuScene);
    scenes.Register(2, "Game", [this](Engine &e) {
        ++game_scene_loads;
        e.CreateObject("GameSceneStandIn");
    });
}

void MenuSceneFixture::StartUp(int levels, bool ready) {
    engine.Scenes().LoadScene(0);
    // Grid() below needs the objects that scene 0 creates, so the load has to finish first.
    RunUntilScene(0);
    RunFrames(1);
    for (int i = 0; i < levels; ++i) {
        auto level = std::make_shared<PreLevelInfo>();
        // The third level (i = 2) gets id 103, Level 3 and average time 42. LevelId() repeats the
        // 101 base, so the two must change together.
        level->Id = 101 + i;
        level->Level = i + 1;
        level->GoldStandard = {1, 1, 60};
        level->SilverStandard = {2, 3, 120};
        level->AvaregeTime = 40 + i;
        level->DiffsArray.resize(DIFFERENCES);
        records.push_back(level);
        Grid().AddPreviewSprite(*level, std::nullopt);
        GameManagerData::Levels_Count = static_cast<int>(records.size());
    }
    // The flag is set after the last cell is added, and the frame that follows lets the scene
    // react to it.
    GameManagerData::tabs_rdy = ready;
    RunFrames(1);
}

void MenuSceneFixture::EnterMenu() {
    engine.Scenes().LoadScene(1);
    RunUntilScene(1);
    RunFrames(3);
}

void MenuSceneFixture::EnterGame() {
    engine.Scenes().LoadScene(2);
    RunUntilScene(2);
    RunFrames(1);
}

bool MenuSceneFixture::RunUntilScene(int index) {
    return engine.RunUntil(
        [this, index] {
            // The index alone could match too early, for instance when the active scene is loaded
            // again; the second test holds the wait until no load is under way.
            return engine.Scenes().ActiveSceneIndex() == index && !engine.Scenes().IsLoading();
        },
        600);
}

SceneObject &MenuSceneFixture::CellObject(int position) {
    SceneObject *cell = Grid().levels.at(static_cast<size_t>(position)).Get();
    // An entry can remain in the list after its object is destroyed. The exception fails the test
    // with a message instead of a null dereference.
    if (!cell) {
        throw std::runtime_error("cell gone");
    }
    return *cell;
}

LevelIndex &MenuSceneFixture::Cell(int position) {
    return *CellObject(position).GetComponent<LevelIndex>();
}

void MenuSceneFixture::SaveState(int position, int remaining, const std::string &tag, int medal,
                                 int hints, int mistakes, float seconds) {
    CurrentLevelData data;
    data.current_diffrences = remaining;
    data.current_hint_use = hints;
    data.current_mistakes_made = mistakes;
    data.current_seconds = seconds;
    data.isfirst_time = false;
    data.diff_index.assign(DIFFERENCES, false);
    // The found differences are the first ones in the list: remaining 2 sets flags 0, 1 and 2 and
    // leaves 3 and 4 open. Remaining must lie between 0 and 5 to stay inside the flags.
    for (int i = 0; i < DIFFERENCES - remaining; ++i) {
        data.diff_index[static_cast<size_t>(i)] = true;
    }
    data.levelTag = tag;
    data.medal_index = medal;
    WriteSavedState(LevelId(position), SavedStateJson(data));
}

std::string MenuSceneFixture::RemainingLabel() {
    SceneObject *label = DontDestroy::dontDestroy_instance->Text.Get();
    return label->GetComponent<Text>()->text;
}

bool MenuSceneFixture::Click(const std::string &name) {
    SceneObject *object = engine.Find(name);
    Button *button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) {
        // No touch is sent in this case; a true result means only that the tap was made.
        return false;
    }
    // A player's press: through the touch input and the UI hit test, not the button's handler.
    touches.TapObject(*object);
    return true;
}

MenuManager &MenuSceneFixture::Menu() {
    return *MenuManager::menuManager_instance.Get();
}

LevelsTabManager &MenuSceneFixture::Tabs() {
    return *DontDestroy::dontDestroy_instance->Owner()->GetComponent<LevelsTabManager>();
}

LevelPreviewDisplayer &MenuSceneFixture::Grid() {
    return *DontDestroy::dontDestroy_instance->Content->GetComponent<LevelPreviewDisplayer>();
}

PlayerStats &MenuSceneFixture::Stats() {
    return *PlayerStats::playerStats.Get();
}
