// PlayerStats: the level-start count and the two flags that say whether the rate prompt should
// come back. One instance survives scene loads (`playerStats`); a later copy destroys itself.
// The count is kept under "Level_Progress" in the preference store; the flags live in memory.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>

class PlayerStats : public Behaviour {
public:
    static inline Ref<PlayerStats> playerStats;

    static constexpr const char *LEVEL_PROGRESS_KEY = "Level_Progress";
    static constexpr const char *EXTERNAL_RATE_KEY = "ExternalRate";
    static constexpr const char *LOW_RATE_KEY = "LowRate";
    static constexpr const char *DONT_KEY = "Dont";

    // Step added per level start.
    std::int32_t level_complet = 1;
    // Mirrors of "Level_Progress", "ExternalRate" and "LowRate".
    std::int32_t level_completed = 0;
    std::int32_t external_RateLevel = 0;
    std::int32_t Low_rate_level = 0;
    // The prompt should come back after "later" on the store prompt / after closing it.
    bool external_later_init = false;
    bool low_rate_init = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Handler of OnLevelPlayed: counts one level start and recomputes the flags.
    void LevelComplete();
    // Raises the 10th or 20th level-start event when the count is exactly there.
    void CheckLevelPlayedFireBase();
    void ExternalRateLater();
    void LowRate();
    // With "Dont" stored: both flags off, both rate counts cleared in memory and in the store.
    void DontAskAgain();
    // Deletes the four stored keys; the values in memory stay.
    void DeleteLevelComplete();

private:
    bool is_instance_ = false;
};
