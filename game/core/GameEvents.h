// GameEvents: the event hub. One live hub, reachable as `current`, holds 56 parameterless events
// in a fixed order; values that go with an event travel in the static records. The first hub
// object becomes `current` and survives scene loads; a later one destroys its own object.
// Handlers run synchronously in the raiser's call, in the order they were added.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/GameEvent.h"

#include <cstdint>
#include <functional>

// The hub's events in their fixed order, written once: expanded into the fields below and into
// the names ForEachHubEvent visits (what --log-events prints).
#define GLIMMERFOLD_HUB_EVENTS(EVENT)                                                              \
    EVENT(OnLoadAd)                                                                                \
    EVENT(OnShowAd)                                                                                \
    EVENT(OnWinTimer)                                                                              \
    EVENT(OnLoseTimer)                                                                             \
    EVENT(OnAchievment)                                                                            \
    EVENT(OnLevelSelect)                                                                           \
    EVENT(Onfounddiffernece)                                                                       \
    EVENT(Onmissclick)                                                                             \
    EVENT(Onplayerwon)                                                                             \
    EVENT(Onhomepress)                                                                             \
    EVENT(Onhintuse)                                                                               \
    EVENT(Onplayerlose)                                                                            \
    EVENT(OnInizalizeLevels)                                                                       \
    EVENT(OnMain_Screen_Action_All)                                                                \
    EVENT(OnMain_Screen_Action_Completed)                                                          \
    EVENT(OnMain_Screen_Action_Unsolved)                                                           \
    EVENT(OnMain_Screen_Action_Logo_borrik)                                                        \
    EVENT(OnMain_Screen_Action_Logo_tessaly)                                                       \
    EVENT(OnMain_Screen_Action_Settings)                                                           \
    EVENT(OnMain_Screen_Action_Stats)                                                              \
    EVENT(OnMain_Screen_Action_Level)                                                              \
    EVENT(OnMain_Screen_Visit)                                                                     \
    EVENT(OnSetting_Screen_Visit)                                                                  \
    EVENT(OnSettings_Screen_Help_Clicked)                                                          \
    EVENT(OnStats_Screen_Visit)                                                                    \
    EVENT(OnStats_Screen_Leave)                                                                    \
    EVENT(OnHelp_Screen_Visit)                                                                     \
    EVENT(OnHelp_Screen_Leave)                                                                     \
    EVENT(OnLevel_Screen_Started)                                                                  \
    EVENT(OnLevel_Screen_Finished)                                                                 \
    EVENT(OnLevel_Screen_Pause_Visit)                                                              \
    EVENT(OnLevel_Screen_Pause_Leave)                                                              \
    EVENT(OnWin_Screen_Visit)                                                                      \
    EVENT(OnWin_Screen_Leave)                                                                      \
    EVENT(OnFail_Screen_Visit)                                                                     \
    EVENT(OnFail_Screen_Leave)                                                                     \
    EVENT(OnAd_view)                                                                               \
    EVENT(OnLevelPlayed)                                                                           \
    EVENT(OnTen_Level_Finish)                                                                      \
    EVENT(Ontwenty_Level_Finish)                                                                   \
    EVENT(OnRateUs_Pop_1_Star)                                                                     \
    EVENT(OnRateUs_Pop_2_Star)                                                                     \
    EVENT(OnRateUs_Pop_3_Star)                                                                     \
    EVENT(OnRateUs_Pop_4_Star)                                                                     \
    EVENT(OnRateUs_Pop_5_Star)                                                                     \
    EVENT(OnRateUs_Pop_Closed)                                                                     \
    EVENT(OnRateUs_Pop_Shown)                                                                      \
    EVENT(OnRateUs_Pop_store)                                                                      \
    EVENT(OnRateUs_Pop_dontask)                                                                    \
    EVENT(OnRateUs_Pop_External)                                                                   \
    EVENT(OnUpdateLevelData)                                                                       \
    EVENT(OnUpdateLevelsTabs)                                                                      \
    EVENT(OnNextLevel)                                                                             \
    EVENT(OnBlackScreenClose)                                                                      \
    EVENT(OnUpdateLevelsRemain)                                                                    \
    EVENT(OnRateUsInit)

class GameEvents : public Behaviour {
public:
    // The live hub; set by the first hub object created. Reads empty only once the engine that
    // held it is gone.
    static inline Ref<GameEvents> current;
    // Called from the creation hook of the hub that becomes `current`, so a listener added here
    // (the app's --log-events logger) misses no event.
    static inline std::function<void(GameEvents &)> on_current_set;

#define GLIMMERFOLD_DECLARE_HUB_EVENT(name) GameEvent name;
    GLIMMERFOLD_HUB_EVENTS(GLIMMERFOLD_DECLARE_HUB_EVENT)
#undef GLIMMERFOLD_DECLARE_HUB_EVENT

    void OnCreate() override;

    // Raise methods: each raises one event.
    void InizalizeLevels() { OnInizalizeLevels.Raise(); }
    void RateUsInit() { OnRateUsInit.Raise(); }
    void RateUs1Start() { OnRateUs_Pop_1_Star.Raise(); }
    void RateUs2Start() { OnRateUs_Pop_2_Star.Raise(); }
    void RateUs3Start() { OnRateUs_Pop_3_Star.Raise(); }
    void RateUs4Start() { OnRateUs_Pop_4_Star.Raise(); }
    void RateUs5Start() { OnRateUs_Pop_5_Star.Raise(); }
    void RateUsExternal() { OnRateUs_Pop_External.Raise(); }
    void RateUsClosed() { OnRateUs_Pop_Closed.Raise(); }
    void RateUsShown() { OnRateUs_Pop_Shown.Raise(); }
    void RateUsStore() { OnRateUs_Pop_store.Raise(); }
    void RateUsDontAsk() { OnRateUs_Pop_dontask.Raise(); }
    void FinishTenLevels() { OnTen_Level_Finish.Raise(); }
    void FinishtwentyLevels() { Ontwenty_Level_Finish.Raise(); }
    void LevelPlay() { OnLevelPlayed.Raise(); }
    void LoadAd() { OnLoadAd.Raise(); }
    void ShowdAd() { OnShowAd.Raise(); }
    void StartWinTimer() { OnWinTimer.Raise(); }
    void StartLoseTimer() { OnLoseTimer.Raise(); }
    void UpdateAchievment() { OnAchievment.Raise(); }
    void FireBaseSettingScreenVisit() { OnSetting_Screen_Visit.Raise(); }
    void FireBaseSettingScreenHelp() { OnSettings_Screen_Help_Clicked.Raise(); }
    void FireBaseStatsScreenVisit() { OnStats_Screen_Visit.Raise(); }
    void FireBaseStatsScreenLeave() { OnStats_Screen_Leave.Raise(); }
    void FireBaseHelpScreenVisit() { OnHelp_Screen_Visit.Raise(); }
    void FireBaseHelpScreenLeave() { OnHelp_Screen_Leave.Raise(); }
    void FireBaseLevelScreenStarted() { OnLevel_Screen_Started.Raise(); }
    void FireBaseLevelScreenFinished() { OnLevel_Screen_Finished.Raise(); }
    void FireBaseLevelPauseVisit() { OnLevel_Screen_Pause_Visit.Raise(); }
    void FireBaseLevelPauseLeave() { OnLevel_Screen_Pause_Leave.Raise(); }
    void FireBaseWinScreenVisit() { OnWin_Screen_Visit.Raise(); }
    void FireBaseWinScreenLeave() { OnWin_Screen_Leave.Raise(); }
    void FireBaseFailScreenVisit() { OnFail_Screen_Visit.Raise(); }
    void FireBaseFailScreenLeave() { OnFail_Screen_Leave.Raise(); }
    void FireBaseAdView() { OnAd_view.Raise(); }
    void UpdateLevelData() { OnUpdateLevelData.Raise(); }
    void UpdateLevelsTabs() { OnUpdateLevelsTabs.Raise(); }
    void LoadNextLevel() { OnNextLevel.Raise(); }
    void CloseBlackScreen() { OnBlackScreenClose.Raise(); }
    void UpdateLevelsRemain() { OnUpdateLevelsRemain.Raise(); }

    // Raises one sound event by code: 1 found, 2 miss, 3 hint, 4 won, 5 home, 6 level select,
    // 7 lost. Any other code raises nothing.
    void playSFX(std::int32_t code);
    // Raises one main-screen event by code: 1 all, 2 completed, 3 unsolved, 4 visit, 5 Borrik logo,
    // 6 settings, 7 stats, 8 level, 9 Tessaly logo. Any other code raises nothing.
    void FireBaseMainScreenEvents(std::int32_t code);
};
