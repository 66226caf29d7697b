/*
 * Writes back the same starting values as the field initialisers in the header, so a new field or
 * a changed default has to be entered in both places.
 */
#include "game/core/GameManagerData.h"

#include "game/content/AbstractLevelInfo.h"

void GameManagerData::Reset() {
    ispre_levels = false;
    levelindex_data = 0;
    imagesfolderpath_data.clear();
    levelid_data.clear();
    levelextn_data.clear();
    numofdiffrences_data = 0;
    diffsArrs.clear();
    isfirst_time = true;
    current_hint_use = 0;
    current_mistakes_made = 0;
    current_seconds = 0;
    current_diff = 0;
    current_magglass = 0;
    diff_index.clear();
    iscreated_stringarray = false;
    iscreated_prestringarray = false;
    loadnext_level = false;
    load_ad = false;
    ad_timer = false;
    show_ad = false;
    win_ad = false;
    lose_ad = true;
    ad_timer_toggle = 0;
    test = false;
    lose_timer = false;
    Levels_Count = 0;
    have_images = false;
    serverJsonInDevice = false;
    // Drops only this record's share; the level object lives on while another shared_ptr holds it.
    levelInfo.reset();
    CloseBlackScreen = false;
    Averege_time = 90.0;
    tabs_rdy = false;
    RateUsActive = false;
    // Each atomic is stored separately, so the four do not change as one unit.
    RateUsFirstTimeShow = 0.0;
    RateUsShowAfterClose = 0.0;
    RateUsShowAfterLater = 0.0;
    RateUsFillStarAtStart = 0.0;
}
