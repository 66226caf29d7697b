// FireBaseParameters: the values that go with analytics events. A raiser stores them just before
// it raises the matching hub event; the analytics listener copies them when it handles the event.
#pragma once

#include <cstdint>
#include <string>

struct FireBaseParameters {
    static inline std::int64_t main_screen_second_CONST = 0;
    static inline std::int64_t stats_screen_second_CONST = 0;
    static inline std::string help_screen_number_CONST;
    static inline std::int64_t help_screen_second_CONST = 0;
    static inline std::string level_name_CONST;
    static inline std::string level_finished_status_CONST;
    static inline std::int64_t level_finished_time_CONST = 0;
    static inline std::int64_t level_finished_missclicks_CONST = 0;
    static inline std::int64_t level_finished_magglass_CONST = 0;
    static inline std::int64_t level_finished_hint_CONST = 0;
    static inline std::int64_t level_pause_time_CONST = 0;
    static inline std::string win_screen_action_CONST;
    static inline std::string fail_screen_action_CONST;
    static inline std::string level_finished_medal_CONST;
    static inline bool Rate_Us_Star_CONST = false;

    static void Reset();
};
