// Achievement: the player's lifetime statistics counters in the preference store. Each Save...
// call reads the stored value (a missing key counts as 0), adds to it and commits at once, so a
// crash right after a find or a win loses nothing. Float sums are single precision; integer
// counts stop at their largest value instead of wrapping.
// The operations keep no state of their own; `achievement` names the live instance for callers
// that want one. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class PreferenceStore;

class Achievement : public Behaviour {
public:
    // The live instance, set when an Achievement is created.
    static inline Ref<Achievement> achievement;

    void OnCreate() override;

    // "LevelPlayed" += n: every start or continuation of a level in the game scene.
    static void SaveLevelPlayed(int n);
    // Medal counts += n: "GoldMedal", "SilverMedal", "BronzeMedal".
    static void SaveGoldMedals(int n);
    static void SaveSilverMedals(int n);
    static void SaveBronzeMedals(int n);
    // "Won" += n and "Lost" += n.
    static void SaveWinGames(float n);
    static void SaveLostGames(float n);
    // "Differnces" += n: differences found.
    static void SaveDifferncesFound(float n);
    // "Wrong" += n: wrong touches that cost a life.
    static void SaveWrongTouches(float n);
    // "Hint" += n: hint presses.
    static void SaveHintUsed(float n);
    // Running means of the seconds of won and lost levels, with their totals and counts.
    static void SaveAverageWinTime(float seconds);
    static void SaveAverageLoseTime(float seconds);
    // Seconds played per difference found, over won and lost levels.
    static void SaveAverageDifferenceTime();
    // Hints and wrong touches per finished level; written only once there is one to count.
    static void SaveAverageHintPerLevel();
    static void SaveAverageMissPerLevel();

    // The process-wide preference store the counters live in.
    static PreferenceStore &Store();
};
