// FirebaseEvents: the analytics listener. One handler per analytics occurrence of the hub (36 in
// all); each copies the values its raiser left in FireBaseParameters into the field of the same
// name (without `_CONST`), so the fields always hold the latest occurrence of each kind. Nothing
// is stored or sent: a handler is the one place where sending its occurrence would go.
// The first object becomes the instance and survives scene loads; a later one destroys itself and
// never subscribes, so every event reaches exactly one handler. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>

class FirebaseEvents : public Behaviour {
public:
    std::int64_t main_screen_second = 0;
    std::int64_t stats_screen_second = 0;
    std::string help_screen_number;
    std::int64_t help_screen_second = 0;
    std::string level_name;
    std::string level_finished_status;
    std::int64_t level_finished_time = 0;
    std::int64_t level_finished_missclicks = 0;
    std::int64_t level_finished_magglass = 0;
    std::int64_t level_finished_hint = 0;
    std::int64_t level_pause_time = 0;
    std::string win_screen_action;
    std::string fail_screen_action;
    std::string level_finished_medal;
    // Nothing reads or writes it.
    std::int64_t rateus_x_star = 0;

    // The one live object.
    static inline Ref<FirebaseEvents> firebaseEvents_instance;

    void OnCreate() override;
    // Subscribes the 36 handlers, in the hub's order of the analytics events.
    void OnEnable() override;
    // Removes all 36 subscriptions.
    void OnDisable() override;

    void Main_Screen_Action_All();
    void Main_Screen_Action_Completed();
    void Main_Screen_Action_Unsolved();
    void Main_Screen_Visit() {}
    void Main_Screen_Action_Logo_borrik() {}
    void Main_Screen_Action_Logo_tessaly() {}
    void Main_Screen_Action_Setting() {}
    void Main_Screen_Action_Stats() {}
    void Main_Screen_Action_Level() {}
    void Setting_Screen_Visit() {}
    void Settings_Screen_Help_Clicked() {}
    void Stats_Screen_Visit() {}
    void Stats_Screen_Leave();
    void Help_Screen_Visit();
    void Help_Screen_Leave();
    void Level_Screen_Started();
    void Level_Screen_Finished();
    void Level_Screen_Pause_Visit();
    // Records the pause time, then sets FireBaseParameters::level_pause_time_CONST back to 0.
    void Level_Screen_Pause_Leave();
    void Level_Win_Screen_Visit();
    void Level_Win_Screen_Leave();
    void Level_Fail_Screen_Visit();
    void Level_Fail_Screen_Leave();
    void AD_interstitial_Viewed() {}
    void Ten_Level_Finish() {}
    void Twenty_Level_Finish() {}
    // The star answers clear the flag the rate prompt sets just before it raises one of them.
    void RateUs1Start() { ClearRateUsStar(); }
    void RateUs2Start() { ClearRateUsStar(); }
    void RateUs3Start() { ClearRateUsStar(); }
    void RateUs4Start() { ClearRateUsStar(); }
    void RateUs5Start() { ClearRateUsStar(); }
    void RateUsClosed() {}
    void RateUsShown() {}
    void RateUsStore() {}
    void RateUsDontAsk() {}
    void RateUsExternal() {}

private:
    static void ClearRateUsStar();
    // True while this object is the live listener (a duplicate never subscribes).
    bool IsInstance();
    bool subscribed_ = false;
};
