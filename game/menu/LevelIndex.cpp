/*
 * Turns a cell's level data and saved progress into what the cell shows and what a tap does. The
 * first frame and each later level-data event read the saved state, set the owner's tag, refresh
 * medal and stars, and choose the tap actions from that tag. Starting a level copies the cell's
 * fields into GameManagerData and the medal standards, then asks the menu controller to load, so
 * that shared state carries the level to the game scene.
 */
#include "game/menu/LevelIndex.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/CurrentLevelFile.h"
#include "game/core/Const.h"
#include "game/core/DiffStarManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManagerData.h"
#include "game/core/LevelShape.h"
#include "game/core/Settings.h"
#include "game/menu/MenuManager.h"

#include <optional>

namespace {

constexpr std::int32_t LEVEL_SELECT_SFX = 6;

} // namespace

void LevelIndex::OnCreate() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->OnUpdateLevelData.Add(this, &LevelIndex::UpdateLevelData);
    }
    if (MenuManager *menu = MenuManager::menuManager_instance.Get()) {
        menu_Manager = menu->RefAs<MenuManager>();
    }
}

void LevelIndex::OnStart() {
    SetLevelsData();
}

void LevelIndex::OnDestroy() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->OnUpdateLevelData.Remove(this, &LevelIndex::UpdateLevelData);
    }
}

bool LevelIndex::CanLoadFile() const {
    return CurrentLevelFile::CanLoad(level_id);
}

bool LevelIndex::LoadCurrentData() {
    std::optional<CurrentLevelData> data = CurrentLevelFile::Load(level_id);
    if (!data) {
        return false;
    }
    currentData = std::move(*data);
    return true;
}

void LevelIndex::SetLevelsData() {
    // Starts from nothing found, so a level without a saved state gets a star index of 0 (5 - 5);
    // a readable state overwrites this below.
    current_diff = DIFFERENCES_PER_LEVEL;
    if (LoadCurrentData()) {
        Owner()->tag = currentData.levelTag;
        ShowMedalBySetting();
        SetActiveIfPresent(star_UI, true);
        isupdated = true;
        CopyProgressFromSavedState();
    }
    // From here on the steps run with or without a saved state, so an unplayed cell also gets its
    // stars, tap action and number.
    SetMedalAndStar();
    InstallTapActions();
    ShowNumber();
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->UpdateLevelsTabs();
    }
}

void LevelIndex::ShowNumber() {
    if (Text *label = level_number_text ? level_number_text->GetComponent<Text>() : nullptr) {
        label->text = std::to_string(level_numbers);
    }
}

void LevelIndex::UpdateLevelData() {
    // A failed read returns before anything is touched, so the cell keeps its display and its tap
    // actions.
    if (!LoadCurrentData()) {
        return;
    }
    // The tag must be set before InstallTapActions, which picks the action from it: a level just
    // won changes here from starting on a tap to offering a reset.
    Owner()->tag = currentData.levelTag;
    CopyProgressFromSavedState();
    SetActiveIfPresent(star_UI, true);
    ShowMedalBySetting();
    SetMedalAndStar();
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->UpdateLevelsTabs();
    }
    InstallTapActions();
}

// Leaves out medal_index, which ShowMedalBySetting takes over only while counters are on.
void LevelIndex::CopyProgressFromSavedState() {
    current_diff = currentData.current_diffrences;
    current_hint_use = currentData.current_hint_use;
    current_mistakes_made = currentData.current_mistakes_made;
    current_seconds = currentData.current_seconds;
    current_magglass = currentData.current_magglass;
    isfirst_time = currentData.isfirst_time;
    diff_index = currentData.diff_index;
}

// Must run before SetMedalAndStar, which turns medal_index into a picture. With counters off the
// index keeps its old value and the medal object is hidden.
void LevelIndex::ShowMedalBySetting() {
    if (Settings::counters) {
        medal_index = currentData.medal_index;
        SetActiveIfPresent(medal_UI, true);
    } else {
        SetActiveIfPresent(medal_UI, false);
    }
}

void LevelIndex::SetMedalAndStar() {
    // The index can come from a saved state, so it is checked against the four pictures; outside 0
    // to 3 the image stays as it is.
    if (medal_index >= 0 && medal_index <= 3) {
        if (Image *image = medal_UI ? medal_UI->GetComponent<Image>() : nullptr) {
            image->picture = medal[static_cast<size_t>(medal_index)];
        }
    }
    DiffStarManager *stars = star_UI ? star_UI->GetComponent<DiffStarManager>() : nullptr;
    if (!stars) {
        return;
    }
    // Turns differences left into differences found: with 5 per level and 2 left, show_index
    // becomes 3. A count out of range keeps the former show_index.
    if (current_diff >= 0 && current_diff <= DIFFERENCES_PER_LEVEL) {
        stars->show_index = DIFFERENCES_PER_LEVEL - current_diff;
    }
    stars->UpdateStars();
}

void LevelIndex::InstallTapActions() {
    Button *button = Owner()->GetComponent<Button>();
    if (!button) {
        return;
    }
    // Clearing first lets this run at every refresh without stacking actions; otherwise one tap
    // would run the same action several times.
    button->RemoveAllListeners();
    if (Owner()->tag != Const::completestag_CONST) {
        SetlevelConfig();
        return;
    }
    Ref<LevelIndex> self = RefAs<LevelIndex>();
    // The level record is stored at the tap because a confirmed reset goes through
    // ResetLevelProggres, which does not set it.
    button->AddListener([self] {
        if (LevelIndex *cell = self.Get()) {
            GameManagerData::levelInfo = cell->levelInfo;
        }
    });
    button->AddListener(CallOn(self, &LevelIndex::ShowResetOption));
}

void LevelIndex::SetlevelConfig() {
    Button *button = Owner()->GetComponent<Button>();
    if (!button) {
        return;
    }
    button->RemoveAllListeners();
    // Values are read when the tap happens, so a refreshed cell passes its newest progress.
    Ref<LevelIndex> self = RefAs<LevelIndex>();
    // The load request comes last because the game scene reads the shared values copied before it.
    // The Ref turns a tap on a destroyed cell into no action.
    button->AddListener([self] {
        LevelIndex *cell = self.Get();
        if (!cell) {
            return;
        }
        GameManagerData::levelInfo = cell->levelInfo;
        cell->CopyLevelToSharedState();
        GameManagerData::diffsArrs = cell->diffsArrs;
        GameManagerData::numofdiffrences_data = static_cast<std::int32_t>(cell->diffsArrs.size());
        if (Settings::sfx_sounds) {
            if (GameEvents *hub = GameEvents::current.Get()) {
                hub->playSFX(LEVEL_SELECT_SFX);
            }
        }
        if (MenuManager *menu = cell->Menu()) {
            menu->StartLoadDesiaredLevel();
        }
    });
}

// Callers must also set diffsArrs and numofdiffrences_data themselves, as both the start action
// and the reset do.
void LevelIndex::CopyLevelToSharedState() {
    GameManagerData::levelindex_data = index;
    GameManagerData::levelid_data = level_id;
    GameManagerData::levelextn_data = extn;
    LevelGoldStandards::max_hint = max_hints_gold;
    LevelGoldStandards::max_mistakes = max_mistakes_gold;
    LevelGoldStandards::max_seconds = max_seconds_gold;
    LevelSilverStandards::max_hint = max_hints_silver;
    LevelSilverStandards::max_mistakes = max_mistakes_silver;
    LevelSilverStandards::max_seconds = max_seconds_silver;
    GameManagerData::current_diff = current_diff;
    GameManagerData::current_hint_use = current_hint_use;
    GameManagerData::current_mistakes_made = current_mistakes_made;
    GameManagerData::current_seconds = current_seconds;
    GameManagerData::isfirst_time = isfirst_time;
    GameManagerData::diff_index = diff_index;
    GameManagerData::ispre_levels = ispre_level;
    GameManagerData::current_magglass = current_magglass;
    GameManagerData::Averege_time = Avagrege_time;
}

void LevelIndex::ResetLevelProggres() {
    // Counts the level's own list, not DIFFERENCES_PER_LEVEL: five entries give 5 left to find and
    // the same total in the shared state.
    current_diff = static_cast<std::int32_t>(diffsArrs.size());
    GameManagerData::diffsArrs = diffsArrs;
    GameManagerData::numofdiffrences_data = current_diff;
    current_hint_use = 0;
    current_mistakes_made = 0;
    current_seconds = 0;
    isfirst_time = true;
    diff_index = std::vector<bool>(1, false);
    Owner()->tag = Const::alllevelstag_CONST;
    medal_index = 0;
    // Must follow the resets above, since it copies the fields as they stand; called earlier, it
    // would carry the old progress into the restarted level.
    CopyLevelToSharedState();
    if (MenuManager *menu = Menu()) {
        menu->StartLoadDesiaredLevel();
    }
}

void LevelIndex::ShowResetOption() {
    if (MenuManager *menu = Menu()) {
        menu->ShowResetUI(this);
    }
}

MenuManager *LevelIndex::Menu() {
    // A cell made before the menu controller existed finds it on first use.
    if (!menu_Manager) {
        if (MenuManager *menu = MenuManager::menuManager_instance.Get()) {
            menu_Manager = menu->RefAs<MenuManager>();
        }
    }
    // Null while no menu controller exists, so callers check the result before using it.
    return menu_Manager.Get();
}
