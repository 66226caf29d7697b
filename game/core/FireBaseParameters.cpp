/*
 * Returns the analytics values to their initial state: numbers to zero, texts to empty, the flag
 * to false. A field added to the struct needs a line here, or its last value survives a reset.
 */
#include "game/core/FireBaseParameters.h"

void FireBaseParameters::Reset() {
    main_screen_second_CONST = 0;
    stats_screen_second_CONST = 0;
    help_screen_number_CONST.clear();
    help_screen_second_CONST = 0;
    level_name_CONST.clear();
    level_finished_status_CONST.clear();
    level_finished_time_CONST = 0;
    level_finished_missclicks_CONST = 0;
    level_finished_magglass_CONST = 0;
    level_finished_hint_CONST = 0;
    level_pause_time_CONST = 0;
    win_screen_action_CONST.clear();
    fail_screen_action_CONST.clear();
    level_finished_medal_CONST.clear();
    Rate_Us_Star_CONST = false;
}
