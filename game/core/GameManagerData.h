// GameManagerData: the chosen level and the game-wide flags, shared by every scene for the life of
// the process. Plain fields, read and written directly; never saved. Main thread only, except the
// four RateUs... thresholds, which remote configuration stores from a worker thread.
#pragma once

#include "game/content/LevelDiffs.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AbstractLevelInfo;

struct GameManagerData {
    static inline bool ispre_levels = false;
    static inline std::int32_t levelindex_data = 0;
    static inline std::string imagesfolderpath_data;
    static inline std::string levelid_data;
    static inline std::string levelextn_data;
    static inline std::int32_t numofdiffrences_data = 0;
    static inline std::vector<LevelDiffs> diffsArrs;
    static inline bool isfirst_time = true;
    static inline std::int32_t current_hint_use = 0;
    static inline std::int32_t current_mistakes_made = 0;
    static inline float current_seconds = 0;
    static inline std::int32_t current_diff = 0;
    static inline std::int32_t current_magglass = 0;
    static inline std::vector<bool> diff_index;
    static inline bool iscreated_stringarray = false;
    static inline bool iscreated_prestringarray = false;
    static inline bool loadnext_level = false;
    static inline bool load_ad = false;
    static inline bool ad_timer = false;
    static inline bool show_ad = false;
    static inline bool win_ad = false;
    static inline bool lose_ad = true;
    static inline std::int32_t ad_timer_toggle = 0;
    static inline bool test = false;
    static inline bool lose_timer = false;
    static inline std::int32_t Levels_Count = 0;
    static inline bool have_images = false;
    static inline bool serverJsonInDevice = false;
    static inline std::shared_ptr<AbstractLevelInfo> levelInfo;
    static inline bool CloseBlackScreen = false;
    static inline double Averege_time = 90.0;
    static inline bool tabs_rdy = false;
    static inline bool RateUsActive = false;
    static inline std::atomic<double> RateUsFirstTimeShow{0.0};
    static inline std::atomic<double> RateUsShowAfterClose{0.0};
    static inline std::atomic<double> RateUsShowAfterLater{0.0};
    static inline std::atomic<double> RateUsFillStarAtStart{0.0};

    // Puts every field back to its process-start value (app start and tests).
    static void Reset();
};

// The medal thresholds of the chosen level, copied from its record by the level cell.
struct LevelGoldStandards {
    static inline float max_hint = 0;
    static inline float max_mistakes = 0;
    static inline float max_seconds = 0;
    static void Reset() { max_hint = max_mistakes = max_seconds = 0; }
};

struct LevelSilverStandards {
    static inline float max_hint = 0;
    static inline float max_mistakes = 0;
    static inline float max_seconds = 0;
    static void Reset() { max_hint = max_mistakes = max_seconds = 0; }
};
