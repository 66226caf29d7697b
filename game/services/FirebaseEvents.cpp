/*
 * Keeps the latest analytics values by copying them out of FireBaseParameters whenever the hub
 * raises a matching event. One table pairs events with handlers, and OnEnable and OnDisable both
 * walk it, so what is added is also what is removed; subscribed_ keeps the two in balance. The
 * handlers take no arguments, so a raiser must fill the shared parameters before it raises the
 * event. Some handlers also write back, resetting a shared value once it has been consumed.
 */
#include "game/services/FirebaseEvents.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameEvents.h"

namespace {

// One hub event and the handler subscribed to it.
struct Subscription {
    // Both fields are pointers to members, so the table can be constant and exist before any hub
    // or listener. The first row, applied to a hub, amounts to adding Main_Screen_Action_All to
    // that hub's OnMain_Screen_Action_All.
    GameEvent GameEvents::*event;
    void (FirebaseEvents::*handler)();
};

// The 36 subscriptions, in the order they are made.
constexpr Subscription SUBSCRIPTIONS[] = {
    {&GameEvents::OnMain_Screen_Action_All, &FirebaseEvents::Main_Screen_Action_All},
    {&GameEvents::OnMain_Screen_Action_Completed, &FirebaseEvents::Main_Screen_Action_Completed},
    {&GameEvents::OnMain_Screen_Action_Unsolved, &FirebaseEvents::Main_Screen_Action_Unsolved},
    {&GameEvents::OnMain_Screen_Visit, &FirebaseEvents::Main_Screen_Visit},
    {&GameEvents::OnMain_Screen_Action_Logo_borrik,
     &FirebaseEvents::Main_Screen_Action_Logo_borrik},
    {&GameEvents::OnMain_Screen_Action_Logo_tessaly,
     &FirebaseEvents::Main_Screen_Action_Logo_tessaly},
    {&GameEvents::OnMain_Screen_Action_Settings, &FirebaseEvents::Main_Screen_Action_Setting},
    {&GameEvents::OnMain_Screen_Action_Stats, &FirebaseEvents::Main_Screen_Action_Stats},
    {&GameEvents::OnMain_Screen_Action_Level, &FirebaseEvents::Main_Screen_Action_Level},
    {&GameEvents::OnSetting_Screen_Visit, &FirebaseEvents::Setting_Screen_Visit},
    {&GameEvents::OnSettings_Screen_Help_Clicked, &FirebaseEvents::Settings_Screen_Help_Clicked},
    {&GameEvents::OnStats_Screen_Visit, &FirebaseEvents::Stats_Screen_Visit},
    {&GameEvents::OnStats_Screen_Leave, &FirebaseEvents::Stats_Screen_Leave},
    {&GameEvents::OnHelp_Screen_Visit, &FirebaseEvents::Help_Screen_Visit},
    {&GameEvents::OnHelp_Screen_Leave, &FirebaseEvents::Help_Screen_Leave},
    {&GameEvents::OnLevel_Screen_Started, &FirebaseEvents::Level_Screen_Started},
    {&GameEvents::OnLevel_Screen_Finished, &FirebaseEvents::Level_Screen_Finished},
    {&GameEvents::OnLevel_Screen_Pause_Visit, &FirebaseEvents::Level_Screen_Pause_Visit},
    {&GameEvents::OnLevel_Screen_Pause_Leave, &FirebaseEvents::Level_Screen_Pause_Leave},
    {&GameEvents::OnWin_Screen_Visit, &FirebaseEvents::Level_Win_Screen_Visit},
    {&GameEvents::OnWin_Screen_Leave, &FirebaseEvents::Level_Win_Screen_Leave},
    {&GameEvents::OnFail_Screen_Visit, &FirebaseEvents::Level_Fail_Screen_Visit},
    {&GameEvents::OnFail_Screen_Leave, &FirebaseEvents::Level_Fail_Screen_Leave},
    {&GameEvents::OnAd_view, &FirebaseEvents::AD_interstitial_Viewed},
    {&GameEvents::OnTen_Level_Finish, &FirebaseEvents::Ten_Level_Finish},
    {&GameEvents::Ontwenty_Level_Finish, &FirebaseEvents::Twenty_Level_Finish},
    {&GameEvents::OnRateUs_Pop_1_Star, &FirebaseEvents::RateUs1Start},
    {&GameEvents::OnRateUs_Pop_2_Star, &FirebaseEvents::RateUs2Start},
    {&GameEvents::OnRateUs_Pop_3_Star, &FirebaseEvents::RateUs3Start},
    {&GameEvents::OnRateUs_Pop_4_Star, &FirebaseEvents::RateUs4Start},
    {&GameEvents::OnRateUs_Pop_5_Star, &FirebaseEvents::RateUs5Start},
    {&GameEvents::OnRateUs_Pop_Closed, &FirebaseEvents::RateUsClosed},
    {&GameEvents::OnRateUs_Pop_Shown, &FirebaseEvents::RateUsShown},
    {&GameEvents::OnRateUs_Pop_store, &FirebaseEvents::RateUsStore},
    {&GameEvents::OnRateUs_Pop_dontask, &FirebaseEvents::RateUsDontAsk},
    {&GameEvents::OnRateUs_Pop_External, &FirebaseEvents::RateUsExternal},
};
// Adding or dropping a row stops the build until this number is changed too. It checks the count
// only, not whether an event is paired with the right handler.
static_assert(std::size(SUBSCRIPTIONS) == 36);

} // namespace

void FirebaseEvents::OnCreate() {
    // Has to run before OnEnable, which subscribes only the object that holds the instance
    // reference.
    ClaimSingleInstance(firebaseEvents_instance);
}

bool FirebaseEvents::IsInstance() {
    return firebaseEvents_instance.Get() == this;
}

void FirebaseEvents::OnEnable() {
    GameEvents *hub = GameEvents::current.Get();
    // Without a hub nothing is added and subscribed_ stays false, so a later enable can try again.
    // The subscribed_ test stops a repeated enable from adding every handler twice, which would
    // run each one twice per event.
    if (!hub || !IsInstance() || subscribed_) {
        return;
    }
    for (const Subscription &s : SUBSCRIPTIONS) {
        (hub->*s.event).Add(this, s.handler);
    }
    subscribed_ = true;
}

void FirebaseEvents::OnDisable() {
    GameEvents *hub = GameEvents::current.Get();
    // Tests subscribed_ rather than IsInstance: what matters is whether this object added
    // handlers, and a duplicate never did.
    if (!hub || !subscribed_) {
        return;
    }
    for (const Subscription &s : SUBSCRIPTIONS) {
        (hub->*s.event).Remove(this, s.handler);
    }
    subscribed_ = false;
}

void FirebaseEvents::ClearRateUsStar() {
    // InternalRate::Rate sets this flag for every rating from one to five, and all five star
    // handlers come here, so whichever answer arrives leaves it false.
    if (FireBaseParameters::Rate_Us_Star_CONST) {
        FireBaseParameters::Rate_Us_Star_CONST = false;
    }
}

void FirebaseEvents::Main_Screen_Action_All() {
    // The three list actions share this field, so it tells the seconds of the latest action but
    // not which of the three it was.
    main_screen_second = FireBaseParameters::main_screen_second_CONST;
}
void FirebaseEvents::Main_Screen_Action_Completed() {
    main_screen_second = FireBaseParameters::main_screen_second_CONST;
}
void FirebaseEvents::Main_Screen_Action_Unsolved() {
    main_screen_second = FireBaseParameters::main_screen_second_CONST;
}

void FirebaseEvents::Stats_Screen_Leave() {
    // Assigned, not added up: visits reported as 12 and then 5 seconds leave 5.
    stats_screen_second = FireBaseParameters::stats_screen_second_CONST;
}

void FirebaseEvents::Help_Screen_Visit() {
    help_screen_number = FireBaseParameters::help_screen_number_CONST;
}
void FirebaseEvents::Help_Screen_Leave() {
    help_screen_second = FireBaseParameters::help_screen_second_CONST;
    // Read again on leaving, because the shared number may have changed since the visit: opened at
    // "1" and left at "3", the field ends as "3".
    help_screen_number = FireBaseParameters::help_screen_number_CONST;
}

void FirebaseEvents::Level_Screen_Started() {
    level_name = FireBaseParameters::level_name_CONST;
}

void FirebaseEvents::Level_Screen_Finished() {
    // All seven values are taken in one go and none is reset here. A parameter the raiser does not
    // refresh therefore repeats the previous level's value.
    level_name = FireBaseParameters::level_name_CONST;
    level_finished_status = FireBaseParameters::level_finished_status_CONST;
    level_finished_time = FireBaseParameters::level_finished_time_CONST;
    level_finished_missclicks = FireBaseParameters::level_finished_missclicks_CONST;
    level_finished_magglass = FireBaseParameters::level_finished_magglass_CONST;
    level_finished_hint = FireBaseParameters::level_finished_hint_CONST;
    level_finished_medal = FireBaseParameters::level_finished_medal_CONST;
}

void FirebaseEvents::Level_Screen_Pause_Visit() {
    // Only the name is known at this point; level_pause_time still holds the previous pause until
    // Level_Screen_Pause_Leave replaces it.
    level_name = FireBaseParameters::level_name_CONST;
}
void FirebaseEvents::Level_Screen_Pause_Leave() {
    level_pause_time = FireBaseParameters::level_pause_time_CONST;
    level_name = FireBaseParameters::level_name_CONST;
    // Must follow the copy above. With 7 in the shared value, the field gets 7 and the shared
    // value returns to 0; in the reverse order the field would get 0.
    FireBaseParameters::level_pause_time_CONST = 0;
}

void FirebaseEvents::Level_Win_Screen_Visit() {
    // win_screen_action is left alone here, so until the screen is left it still shows the
    // previous win's action, or an empty text before the first.
    level_name = FireBaseParameters::level_name_CONST;
}
void FirebaseEvents::Level_Win_Screen_Leave() {
    win_screen_action = FireBaseParameters::win_screen_action_CONST;
    level_name = FireBaseParameters::level_name_CONST;
}

void FirebaseEvents::Level_Fail_Screen_Visit() {
    level_name = FireBaseParameters::level_name_CONST;
}
void FirebaseEvents::Level_Fail_Screen_Leave() {
    // Kept apart from win_screen_action, so leaving a fail screen does not overwrite the last
    // win's choice.
    fail_screen_action = FireBaseParameters::fail_screen_action_CONST;
    level_name = FireBaseParameters::level_name_CONST;
}
