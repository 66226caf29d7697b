/*
 * Counts level starts in the preference store and works out from the count whether a rate prompt
 * is due again. The single instance loads its saved values in OnCreate and subscribes in OnEnable.
 * A level-played event then runs LevelComplete, which saves the count, raises milestone events and
 * recomputes both flags. DontAskAgain comes last there, so a stored DONT_KEY overrides the flags
 * just computed.
 */
#include "game/menu/PlayerStats.h"

#include "engine/io/PreferenceStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Math.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManagerData.h"

namespace {

// True when threshold level starts have passed since `since` (threshold must be positive).
bool EnoughStartsSince(std::int32_t count, std::int32_t since, double threshold) {
    // Widened to 64 bits before subtracting, so extreme counts cannot overflow. Count 12, since 5
    // and threshold 7 give true; a threshold of 0 gives false.
    double starts = static_cast<double>(std::int64_t{count} - since);
    return threshold <= starts && threshold > 0;
}

} // namespace

void PlayerStats::OnCreate() {
    is_instance_ = ClaimSingleInstance(playerStats);
    if (!is_instance_) {
        return;
    }

    PreferenceStore &prefs = PreferenceStore::Shared();
    if (prefs.HasKey(LEVEL_PROGRESS_KEY)) {
        level_completed = prefs.GetInt(LEVEL_PROGRESS_KEY);
    }
    // A missing key leaves the default 0, and the rate checks skip values below 1.
    if (prefs.HasKey(EXTERNAL_RATE_KEY)) {
        external_RateLevel = prefs.GetInt(EXTERNAL_RATE_KEY);
    }
    if (prefs.HasKey(LOW_RATE_KEY)) {
        Low_rate_level = prefs.GetInt(LOW_RATE_KEY);
    }
}

void PlayerStats::OnEnable() {
    // A duplicate that is about to go must not count level starts.
    if (!is_instance_) {
        return;
    }
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->OnLevelPlayed.Add(this, &PlayerStats::LevelComplete);
    }
}

void PlayerStats::OnDisable() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->OnLevelPlayed.Remove(this, &PlayerStats::LevelComplete);
    }
}

void PlayerStats::LevelComplete() {
    level_completed = SaturatingAdd(level_completed, level_complet);
    PreferenceStore::Shared().SetInt(LEVEL_PROGRESS_KEY, level_completed);
    CheckLevelPlayedFireBase();
    ExternalRateLater();
    LowRate();
    DontAskAgain();
}

void PlayerStats::CheckLevelPlayedFireBase() {
    GameEvents *hub = GameEvents::current.Get();
    if (!hub) {
        return;
    }
    // Tested for equality, so a count rising by 1 raises each event once; a larger level_complet
    // could step over 10 or 20.
    if (level_completed == 20) {
        hub->FinishtwentyLevels();
    } else if (level_completed == 10) {
        hub->FinishTenLevels();
    }
}

void PlayerStats::ExternalRateLater() {
    // Below 1 the flag keeps its previous value instead of being cleared.
    if (external_RateLevel >= 1) {
        external_later_init = EnoughStartsSince(level_completed, external_RateLevel,
                                                GameManagerData::RateUsShowAfterLater.load());
    }
}

void PlayerStats::LowRate() {
    if (Low_rate_level >= 1) {
        low_rate_init = EnoughStartsSince(level_completed, Low_rate_level,
                                          GameManagerData::RateUsShowAfterClose.load());
    }
}

void PlayerStats::DontAskAgain() {
    PreferenceStore &prefs = PreferenceStore::Shared();
    if (!prefs.HasKey(DONT_KEY)) {
        return;
    }
    external_later_init = false;
    low_rate_init = false;
    // Zeroed counts make later ExternalRateLater and LowRate calls skip their checks.
    external_RateLevel = 0;
    Low_rate_level = 0;
    prefs.DeleteKey(EXTERNAL_RATE_KEY);
    prefs.DeleteKey(LOW_RATE_KEY);
}

void PlayerStats::DeleteLevelComplete() {
    PreferenceStore &prefs = PreferenceStore::Shared();
    prefs.DeleteKey(LEVEL_PROGRESS_KEY);
    prefs.DeleteKey(EXTERNAL_RATE_KEY);
    prefs.DeleteKey(LOW_RATE_KEY);
    prefs.DeleteKey(DONT_KEY);
}
