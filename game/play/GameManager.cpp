/*
 * Runs one level from start to win or loss. OnStart loads either fresh counters or the saved ones,
 * then a routine fills the tap regions, waits, restores found marks and sets start_update. Taps
 * and hints reach the class as separate calls that only change counters, lives and flags. OnUpdate
 * reads those values each frame and decides the outcome, so a find or miss never ends the level by
 * itself. isplayer_Win and isplayer_lost make each ending run once, and the ending hands its
 * figures to the result screen or the analytics parameters before the screen opens.
 */
#include "game/play/GameManager.h"

#include "engine/device/Device.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/content/AbstractLevelInfo.h"
#include "game/content/LevelGameDisplayer.h"
#include "game/core/Achievement.h"
#include "game/core/Const.h"
#include "game/core/DiffStarManager.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManagerData.h"
#include "game/core/Settings.h"
#include "game/play/DiffManager.h"
#include "game/play/DrawDiffSpriteDown.h"
#include "game/play/DrawDiffSpriteUP.h"
#include "game/play/GameLevelManager.h"
#include "game/play/HintEffect.h"
#include "game/play/PlayerController.h"
#include "game/play/WinScreenHandle.h"
#include "game/play/ZoomManager.h"

#include <algorithm>
#include <cstdint>

namespace {

// Raises one hub event if the hub is live.
void RaiseOnHub(GameEvent GameEvents::*event) {
    if (GameEvents *hub = GameEvents::current.Get()) {
        (hub->*event).Raise();
    }
}

// Whole seconds of a timer value, truncated towards zero.
std::int64_t WholeSeconds(float seconds) {
    return static_cast<std::int64_t>(seconds);
}

// A difference of the level record fills a region only with at least three points, and with at
// least as many as the region was sized for: anything less leaves the region empty (untappable)
// instead of reading past the record or building a degenerate tap area.
bool HasPointsFor(const AbstractLevelInfo &level, size_t i, size_t wanted) {
    return i < level.DiffsArray.size() && wanted >= 3 && level.DiffsArray[i].Dots.size() >= wanted;
}

// Works for any region type with a vertices2d container. HasPointsFor must have accepted the same
// region first, because dots[k] is read unchecked up to the region's own size. Surplus dots are
// ignored: a region sized for 4 vertices takes the first 4 of a record's 6.
template <class Region> void FillPoints(Region &region, const AbstractLevelInfo &level, size_t i) {
    const auto &dots = level.DiffsArray[i].Dots;
    for (size_t k = 0; k < region.vertices2d.size(); ++k) {
        region.vertices2d[k] = {static_cast<float>(dots[k].X), static_cast<float>(dots[k].Y)};
    }
}

void Vibrate() {
    if (Settings::vabration) {
        Device::Of(Engine::Current()).GetVibration().Peek();
    }
}

} // namespace

// ---- level start ------------------------------------------------------------------------

void GameManager::OnStart() {
    // A second call would reset the counters and count the level as played twice, so it ends here.
    if (level_started_) {
        return;
    }
    level_started_ = true;
    // Start with nothing found; Continue() replaces these flags with the saved ones, while init()
    // leaves them as they are.
    diff_found = std::vector<bool>(DIFFERENCE_SLOTS, false);
    isfirst_time = GameManagerData::isfirst_time;
    // Set before the event is raised, so that a handler of it can read this level's id.
    FireBaseParameters::level_name_CONST = GameManagerData::levelid_data;
    RaiseOnHub(&GameEvents::OnLevel_Screen_Started);
    if (isfirst_time) {
        init();
    } else {
        Continue();
    }
    // init() and Continue() only set show_index on the strips; these calls make the strips update
    // from it.
    RefreshStars();
    RefreshHearts();
    Achievement::SaveLevelPlayed(1);
}

void GameManager::init() {
    current_hint_use = 0;
    current_mistakes_made = 0;
    current_magglass_use = 0;
    current_seconds = 0;
    base_seconds_ = 0;
    currentPlayer_hp = max_hp;
    // The level's own count may be below DIFFERENCE_SLOTS. The star strip then starts part way:
    // with one difference fewer than there are slots, show_index begins at 1.
    diffrences = GameManagerData::numofdiffrences_data;
    ReadLevelAndShowPictures();
    if (auto *stars = starManager.Get()) {
        stars->show_index = DIFFERENCE_SLOTS - diffrences;
    }
    if (auto *hearts = heartManager.Get()) {
        hearts->show_index = 0;
    }
}

void GameManager::Continue() {
    // A saved state from an older or damaged file may hold fewer flags than there are slots.
    diff_found = GameManagerData::diff_index;
    diff_found.resize(DIFFERENCE_SLOTS, false);
    diffrences = GameManagerData::current_diff;
    current_magglass_use = GameManagerData::current_magglass;
    current_hint_use = GameManagerData::current_hint_use;
    current_mistakes_made = GameManagerData::current_mistakes_made;
    current_seconds = GameManagerData::current_seconds;
    // Kept apart from current_seconds, which is recomputed each frame as this base plus the time
    // played in this scene.
    base_seconds_ = GameManagerData::current_seconds;
    // Lives are not carried over: a continued level starts with full lives.
    currentPlayer_hp = max_hp;
    ReadLevelAndShowPictures();
    if (auto *stars = starManager.Get()) {
        stars->show_index = DIFFERENCE_SLOTS - diffrences;
    }
}

// Shared last step of init() and Continue(). Both set diffrences and diff_found beforehand, as the
// routine started here restores marks from the flags and then opens judging of the count.
void GameManager::ReadLevelAndShowPictures() {
    level_index = GameManagerData::levelindex_data;
    level_id = GameManagerData::levelid_data;
    max_hint_gold = LevelGoldStandards::max_hint;
    max_mistakes_gold = LevelGoldStandards::max_mistakes;
    max_seconds_gold = LevelGoldStandards::max_seconds;
    max_hint_silver = LevelSilverStandards::max_hint;
    max_mistakes_silver = LevelSilverStandards::max_mistakes;
    max_seconds_silver = LevelSilverStandards::max_seconds;
    std::shared_ptr<AbstractLevelInfo> level = GameManagerData::levelInfo;
    if (level && levelGameDisplayer) {
        level->DisplayLevel(*levelGameDisplayer.Get());
    }
    // Started even when there is no level record: the routine then builds no region but still sets
    // start_update.
    StartRoutine(GetAndDrawDiffPoints(level));
}

// ---- regions ----------------------------------------------------------------------------

void GameManager::FillRegionPoints(const AbstractLevelInfo &level) {
    // Regions work in pairs, so only indices present in both lists are used. With 5 lower and 4
    // upper regions, the fifth lower one stays without data.
    size_t regions = std::min(diffSpriteDowns.size(), diffSpriteUPs.size());
    region_has_data_.assign(regions, false);
    for (size_t i = 0; i < regions; ++i) {
        auto *down = diffSpriteDowns[i].Get();
        auto *up = diffSpriteUPs[i].Get();
        // Both halves must pass before either is filled; otherwise a difference could be tapped on
        // one picture and not on the other.
        if (!down || !up || !HasPointsFor(level, i, down->vertices2d.size()) ||
            !HasPointsFor(level, i, up->vertices2d.size())) {
            continue;
        }
        FillPoints(*down, level, i);
        FillPoints(*up, level, i);
        region_has_data_[i] = true;
    }
}

Routine GameManager::GetAndDrawDiffPoints(std::shared_ptr<AbstractLevelInfo> levelInfo) {
    // Forget an earlier fill, so that without a level record RegionHasData() answers false for
    // each index.
    region_has_data_.clear();
    if (levelInfo) {
        FillRegionPoints(*levelInfo);
    }
    co_await WaitSeconds(REGION_PREPARATION_SECONDS);
    for (size_t i = 0; i < region_has_data_.size(); ++i) {
        // The references are resolved again after the wait, since an object may have gone in the
        // meantime.
        auto *down = diffSpriteDowns[i].Get();
        auto *up = diffSpriteUPs[i].Get();
        if (!RegionHasData(i) || !down || !up) {
            continue;
        }
        down->StartDrawing();
        up->StartDrawing();
    }
    for (size_t j = 0; j < diffSpriteDowns.size(); ++j) {
        auto *down = diffSpriteDowns[j].Get();
        DiffManager *manager = down ? down->diffManager.Get() : nullptr;
        if (!manager) {
            continue;
        }
        DiffManager *mirror = manager->diffManager_mirror.Get();
        // Slots beyond the saved flags count as not found. The state is written to both halves, so
        // a restored difference is treated as a revisit on either picture.
        bool found = j < diff_found.size() && diff_found[j];
        manager->isfound = found;
        if (mirror) {
            mirror->isfound = found;
        }
        if (found) {
            manager->ShowFoundIntegration();
            if (mirror) {
                mirror->ShowFoundIntegration();
            }
        }
    }
    // Must come last: it lets OnUpdate judge and releases a hint waiting in HintHandler, and both
    // rely on regions and found flags being in place.
    start_update = true;
}

// ---- every frame ------------------------------------------------------------------------

bool GameManager::IsPaused() const {
    auto *controller = playerController.Get();
    return controller && !controller->isingame && !isplayer_Win && !isplayer_lost;
}

void GameManager::OnUpdate() {
    // The level clock counts from the scene's start, preparation included, and stands still
    // while the pause screen is up.
    if (!isplayer_Win && !isplayer_lost && !IsPaused()) {
        played_seconds_ += static_cast<float>(Time::Delta());
    }
    if (!start_update) {
        return;
    }
    // The outcome is judged before the clock value is refreshed, so a win or loss uses the
    // current_seconds stored by an earlier frame. The last step is skipped once the level is over,
    // which freezes that value for the result.
    if (!isplayer_Win) {
        FoundAllDiffrencesHandler();
    }
    if (!isplayer_lost) {
        PlayerLostHandler();
    }
    if (!isplayer_Win && !isplayer_lost) {
        PlayTimeHandle();
    }
}

void GameManager::PlayTimeHandle() {
    // Recomputed from its two parts, not added up, so calling it twice in a frame does no harm. A
    // level saved at 40 seconds and played for 12.5 more gives 52.5.
    current_seconds = base_seconds_ + played_seconds_;
}

// ---- finds, misses and lives ------------------------------------------------------------

void GameManager::FindDiffrence() {
    // With no lives left the loss stands, and a find must not lift the count above 0 again.
    if (currentPlayer_hp <= 0) {
        return;
    }
    if (diffrences > 0) {
        --diffrences;
        Achievement::SaveDifferncesFound(1);
        if (Settings::sfx_sounds) {
            RaiseOnHub(&GameEvents::Onfounddiffernece);
        }
    }
    if (currentPlayer_hp < max_hp) {
        ++currentPlayer_hp;
        HeartUI();
        RefreshHearts();
    }
    // Keeps the strip's index between 0 and DIFFERENCE_SLOTS even if loaded data held a count
    // outside that range.
    if (diffrences >= 0 && diffrences <= DIFFERENCE_SLOTS) {
        if (auto *stars = starManager.Get()) {
            stars->show_index = DIFFERENCE_SLOTS - diffrences;
        }
    }
    RefreshStars();
}

// Takes one life and, if some are left, starts a timer that returns one. Each such miss has its
// own timer: with 3 lives, misses at 0 and 1 seconds leave 1 life, and the timers bring it to 2 at
// about 5 seconds and 3 at about 6.
void GameManager::MissClick() {
    if (currentPlayer_hp > 0) {
        if (Settings::sfx_sounds) {
            RaiseOnHub(&GameEvents::Onmissclick);
        }
        ++current_mistakes_made;
        --currentPlayer_hp;
        Achievement::SaveWrongTouches(1);
        HeartUI();
    }
    RefreshHearts();
    // The last life gets no timer, because 0 means the level is lost.
    if (currentPlayer_hp != 0 && currentPlayer_hp < max_hp) {
        StartRoutine(FillPlayerHealth());
    }
}

// Maps lives to the strip's state, which runs the other way: 3 lives give 0, 1 life gives 2. A
// count outside 0 to 3 leaves the state unchanged. Callers follow up with RefreshHearts().
void GameManager::HeartUI() {
    auto *hearts = heartManager.Get();
    if (!hearts) {
        return;
    }
    switch (currentPlayer_hp) {
    case 0:
        hearts->show_index = 3;
        break;
    case 1:
        hearts->show_index = 2;
        break;
    case 2:
        hearts->show_index = 1;
        break;
    case 3:
        hearts->show_index = 0;
        break;
    default:
        break;
    }
}

Routine GameManager::FillPlayerHealth() {
    co_await WaitSeconds(LIFE_REGENERATION_SECONDS);
    // Checked again after the wait: a find may have refilled the lives, which must not pass
    // max_hp, or further misses may have used them up, which is final.
    if (currentPlayer_hp != 0 && currentPlayer_hp < max_hp) {
        ++currentPlayer_hp;
        HeartUI();
        RefreshHearts();
    }
}

void GameManager::RefreshStars() {
    if (auto *stars = starManager.Get()) {
        stars->UpdateStars();
    }
}

void GameManager::RefreshHearts() {
    if (auto *hearts = heartManager.Get()) {
        hearts->UpdateStars();
    }
}

// ---- hints ------------------------------------------------------------------------------

void GameManager::HintHandle() {
    if (IsLevelOver()) {
        return;
    }
    Achievement::SaveHintUsed(1);
    Vibrate();
    float delay = HINT_DELAY_SECONDS;
    if (isunder_zoom) {
        if (auto *zoom = zoomManager.Get()) {
            zoom->zoom_In = false;
            zoom->Zoom();
        }
        delay = HINT_DELAY_ZOOMED_SECONDS;
    }
    StartRoutine(HintHandler(delay));
}

// Carries one hint from press to cool-down. The flag canuse_hint is cleared before the first wait,
// so a second press meanwhile ends at the check above it and cannot touch the shared list temp. In
// a normal view the effect comes after 0.1 seconds and the next hint is accepted about 0.2 seconds
// later.
Routine GameManager::HintHandler(float delay) {
    if (!canuse_hint) {
        co_return;
    }
    if (Settings::sfx_sounds) {
        if (GameEvents *hub = GameEvents::current.Get()) {
            hub->playSFX(3);
        }
    }
    canuse_hint = false;
    // Counted at the press, whether or not an effect is shown later; the medal limits compare
    // against this number.
    ++current_hint_use;
    // A hint pressed while the regions are still being prepared shows once they are built: until
    // then no difference has a place to show it at.
    if (!start_update) {
        co_await WaitUntil([this] { return start_update; });
    }
    temp.clear();
    for (size_t i = 0; i < diffSpriteDowns.size(); ++i) {
        auto *region = diffSpriteDowns[i].Get();
        DiffManager *manager = region ? region->diffManager.Get() : nullptr;
        // A region without data can never be found, so it is no candidate for a hint.
        if (manager && !manager->isfound && RegionHasData(i)) {
            temp.push_back(region->diffManager);
        }
    }
    co_await WaitSeconds(delay);
    // Between the last find and the win screen the list may be empty: then no effect shows.
    if (!temp.empty()) {
        if (DiffManager *chosen = temp[Random::Index(temp.size())].Get()) {
            // The same difference is marked on both pictures; a missing mirror is simply passed
            // over.
            SpawnHintOn(chosen);
            SpawnHintOn(chosen->diffManager_mirror.Get());
        }
    }
    StartRoutine(EnableHintUse());
    temp.clear();
}

void GameManager::SpawnHintOn(DiffManager *manager) {
    if (!manager) {
        return;
    }
    // The HintEffect component is taken from the found mark, but the effect is placed under the
    // manager's own object, the tap region.
    SceneObject *mark = manager->found_integration.Get();
    HintEffect *effect = mark ? mark->GetComponent<HintEffect>() : nullptr;
    if (effect) {
        effect->SpawnHintEffect(*manager->Owner());
    }
}

Routine GameManager::EnableHintUse() {
    co_await WaitSeconds(HINT_COOL_DOWN_SECONDS);
    canuse_hint = true;
}

// ---- win and loss -----------------------------------------------------------------------

bool GameManager::GoldStandardsHandle() const {
    return current_seconds <= max_seconds_gold &&
           static_cast<float>(current_mistakes_made) <= max_mistakes_gold &&
           static_cast<float>(current_hint_use) <= max_hint_gold;
}

bool GameManager::SilverStandardsHandle() const {
    return current_seconds <= max_seconds_silver &&
           static_cast<float>(current_mistakes_made) <= max_mistakes_silver &&
           static_cast<float>(current_hint_use) <= max_hint_silver;
}

void GameManager::MedalDecision() {
    // Tested from best to lowest, so a result that meets both sets of limits counts as gold alone.
    // Bronze has no limits and goes to any other win.
    if (GoldStandardsHandle()) {
        currentLevelData.medal_index = 3;
        Achievement::SaveGoldMedals(1);
    } else if (SilverStandardsHandle()) {
        currentLevelData.medal_index = 2;
        Achievement::SaveSilverMedals(1);
    } else {
        currentLevelData.medal_index = 1;
        Achievement::SaveBronzeMedals(1);
    }
}

void GameManager::FoundAllDiffrencesHandler() {
    if (diffrences > 0) {
        return;
    }
    // Set first, since this flag stops OnUpdate from calling the handler again and counting the
    // win twice.
    isplayer_Win = true;
    if (auto *controller = playerController.Get()) {
        controller->InputByPlayer = false;
    }
    // With counters switched off no medal is decided or counted, and the screen below receives
    // medal_index as it already was.
    if (Settings::counters) {
        MedalDecision();
    }
    if (auto *screen = winScreenHandle.Get()) {
        screen->level_index = level_index;
        screen->diffrences = diffrences;
        screen->badge_index = currentLevelData.medal_index;
        screen->miss_clicks = current_mistakes_made;
        screen->hint_use = current_hint_use;
        screen->time_took = current_seconds;
        screen->mag_glass_use = current_magglass_use;
    }
    Achievement::SaveWinGames(1);
    currentLevelData.levelTag = Const::completestag_CONST;
    if (Settings::sfx_sounds) {
        RaiseOnHub(&GameEvents::Onplayerwon);
    }
    // Init() follows once the fields above are filled, and WinScreen() comes last, when levelTag
    // and medal_index are also set.
    if (auto *screen = winScreenHandle.Get()) {
        screen->Init();
    }
    if (auto *level_end = gameLevelManager.Get()) {
        level_end->WinScreen();
    }
}

void GameManager::PlayerLostHandler() {
    if (currentPlayer_hp > 0) {
        return;
    }
    if (Settings::sfx_sounds) {
        RaiseOnHub(&GameEvents::Onplayerlose);
    }
    isplayer_lost = true;
    if (auto *controller = playerController.Get()) {
        controller->InputByPlayer = false;
    }
    Achievement::SaveLostGames(1);
    // The parameters are filled before OnLevel_Screen_Finished is raised, so its handlers read
    // this attempt's figures. Time is cut to whole seconds: 83.9 is reported as 83.
    FireBaseParameters::level_name_CONST = level_id;
    FireBaseParameters::level_finished_status_CONST = "Failed";
    FireBaseParameters::level_finished_time_CONST = WholeSeconds(current_seconds);
    FireBaseParameters::level_finished_missclicks_CONST = current_mistakes_made;
    FireBaseParameters::level_finished_hint_CONST = current_hint_use;
    FireBaseParameters::level_finished_magglass_CONST = current_magglass_use;
    RaiseOnHub(&GameEvents::OnLevel_Screen_Finished);
    if (auto *level_end = gameLevelManager.Get()) {
        level_end->LoseScreen();
    }
}

// Any state other than a win, a loss included, gives the unsolved tag.
void GameManager::UpdateLevelsTag() {
    currentLevelData.levelTag =
        isplayer_Win ? Const::completestag_CONST : Const::unsolvedlstag_CONST;
}
