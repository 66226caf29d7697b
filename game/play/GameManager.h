// GameManager: the controller of the level being played in the game scene. It starts the level
// afresh or continues its saved state, fills the difference regions from the level record, and
// then judges every frame: timer, finds, misses, lives with their regeneration, hints, and the
// end in a win (with its medal) or a loss. It saves nothing itself: the level end manager does.
// Invariants: at most one hint is under way (canuse_hint); lives stay within 0..max_hp.
// Thread: main thread only; its routines interleave with the per-frame step.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/content/CurrentLevelData.h"
#include "game/core/Const.h"
#include "game/core/LevelShape.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

class AbstractLevelInfo;
class DiffManager;
class DiffStarManager;
class DrawDiffSpriteDown;
class DrawDiffSpriteUP;
class GameLevelManager;
class LevelGameDisplayer;
class PlayerController;
class WinScreenHandle;
class ZoomManager;

class GameManager : public Behaviour {
public:
    static constexpr int DIFFERENCE_SLOTS = DIFFERENCES_PER_LEVEL;
    static constexpr float LIFE_REGENERATION_SECONDS = 5.0f;
    static constexpr float REGION_PREPARATION_SECONDS = 0.5f;
    static constexpr float HINT_DELAY_SECONDS = 0.1f;
    static constexpr float HINT_DELAY_ZOOMED_SECONDS = 1.0f;
    static constexpr float HINT_COOL_DOWN_SECONDS = 0.2f;

    int currentPlayer_hp = 0;               // lives left, 0 to max_hp
    int max_hp = Const::maxPlayerhp_CONST;  // most lives
    int diffrences = 0;                     // differences still to find
    int level_index = 0;                    // the level's position in the menu's list
    std::string level_id;                   // the level's id: its folder and analytics name
    int current_hint_use = 0;               // hints taken in this level
    int current_mistakes_made = 0;          // misses in this level
    float current_seconds = 0;              // seconds on the level, carried over on a continuation
    int current_magglass_use = 0;           // times the magnifier was switched on
    Ref<GameLevelManager> gameLevelManager; // level end and navigation
    std::vector<bool> diff_found = std::vector<bool>(DIFFERENCE_SLOTS, false); // per slot: found
    CurrentLevelData currentLevelData; // the controller sets its levelTag and medal_index
    float max_hint_gold = 0;           // gold medal: most hints
    float max_mistakes_gold = 0;       // gold medal: most misses
    float max_seconds_gold = 0;        // gold medal: most seconds
    float max_hint_silver = 0;         // silver medal: most hints
    float max_mistakes_silver = 0;     // silver medal: most misses
    float max_seconds_silver = 0;      // silver medal: most seconds
    std::vector<Ref<DrawDiffSpriteDown>>
        diffSpriteDowns; // lower picture's regions, in the record's order
    std::vector<Ref<DrawDiffSpriteUP>> diffSpriteUPs; // upper picture's regions, same order
    Ref<DiffStarManager> starManager;                 // found-differences strip, state 0 to 5
    Ref<DiffStarManager> heartManager;                // lives strip, state 0 (3 lives) to 3
    Ref<ZoomManager> zoomManager;                     // the magnifier button
    Ref<WinScreenHandle> winScreenHandle;             // the result screen
    Ref<PlayerController> playerController;           // the tap input
    Ref<LevelGameDisplayer> levelGameDisplayer;       // shows the level's two pictures
    bool isfirst_time = true;                         // true: fresh start; false: continuation
    bool isplayer_Win = false;                        // the level has been won
    bool isplayer_lost = false;                       // the level has been lost
    bool start_update = false;                        // judging has begun (the regions are ready)
    std::vector<Ref<DiffManager>> temp;               // candidates of the hint under way
    bool canuse_hint = true;                          // a hint may start now
    bool isunder_zoom = false;                        // the pictures are magnified

    // Level start: fresh start or continuation, then the strips and the level-played count.
    void OnStart() override;
    // Per-frame judging once the regions are ready; the level clock runs from the start.
    void OnUpdate() override;

    void init();
    void Continue();
    // Fills the regions' points from the level record, waits, builds them and restores the found
    // marks of a continued level; then opens judging.
    Routine GetAndDrawDiffPoints(std::shared_ptr<AbstractLevelInfo> levelInfo);
    void PlayTimeHandle();
    void FindDiffrence();
    void MissClick();
    void HeartUI();
    Routine FillPlayerHealth();
    void HintHandle();
    Routine HintHandler(float delay);
    Routine EnableHintUse();
    void FoundAllDiffrencesHandler();
    void PlayerLostHandler();
    bool GoldStandardsHandle() const;
    bool SilverStandardsHandle() const;
    void UpdateLevelsTag();

    // Won or lost: from then on only the leaving buttons of the result screens lead on, so the
    // hint, the magnifier, the pinch and the pause refuse.
    bool IsLevelOver() const { return isplayer_Win || isplayer_lost; }
    // Seconds the level clock has run since the scene started, leaving out the pause screen.
    float PlayedSeconds() const { return played_seconds_; }
    // True when region pair i got its points from the level record; a pair without usable data
    // stays empty, is never built into a tap area and is never offered by a hint.
    bool RegionHasData(size_t i) const {
        return i < region_has_data_.size() && region_has_data_[i];
    }

private:
    void ReadLevelAndShowPictures();
    void FillRegionPoints(const AbstractLevelInfo &level);
    void MedalDecision();
    void RefreshStars();
    void RefreshHearts();
    bool IsPaused() const;
    void SpawnHintOn(DiffManager *manager);

    // Seconds carried over from the saved state (0 on a fresh start).
    float base_seconds_ = 0;
    float played_seconds_ = 0;
    bool level_started_ = false;
    std::vector<bool> region_has_data_;
};
