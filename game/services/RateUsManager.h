// RateUsManager: decides at the end of a level whether the rate prompt opens, by the remote
// thresholds and the level-start count of PlayerStats. It sits on the prompt's canvas in the game
// scene with the prompt (`RateUsPopUp`) under it, and holds the bookkeeping that the prompt's
// stages share. While the prompt is on screen GameManagerData::RateUsActive is true; the manager
// clears it when it goes with its scene, so a prompt that vanishes open never blocks taps or ads.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>

class PlayerStats;
class Toggle;

class RateUsManager : public Behaviour {
public:
    Ref<PlayerStats> playerdata;
    // The prompt was opened by this manager.
    bool isInit = false;
    Ref<SceneObject> RateUsPopUp;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Handler of OnRateUsInit: opens the prompt when a threshold says so.
    void Init();

    // The level-start count as stored ("Level_Progress").
    static std::int32_t LevelProgress();
    // The progress store: `playerdata`, or the live instance before Init found it.
    PlayerStats *Player() const;
    // A close of the in-app stage: "LowRate" = the current count, in the store and on the player.
    void RecordLowRate();
    // The never-ask control of either stage: reports it, ticks the stage's box and runs the
    // stage's "DontAskAgain" after `delay` scaled seconds.
    static void BeginNeverAsk(Behaviour &stage, const Ref<Toggle> &toggle, double delay);
    // Hides the prompt's root and lets taps and ads go on.
    static void ClosePrompt(SceneObject *root);

private:
    void OpenPrompt();
};
