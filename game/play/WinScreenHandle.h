// WinScreenHandle: fills the win screen when a level is won: the medal badge, the hints, misses
// and time taken, and the players' average time for the level; sets the analytics values of a
// passed level and raises the level-finished event. The level play controller sets the figures
// and calls Init at the moment of the win. Thread: main thread only.
#pragma once

#include "engine/media/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

class Image;
class Text;

class WinScreenHandle : public Behaviour {
public:
    static constexpr const char *AVERAGE_TIME_PREFIX = "Average users time: ";

    Ref<Image> badge;
    Ref<Text> hint_used;
    Ref<Text> miss_click;
    Ref<Text> time;
    Picture bronze_badge;
    Picture silver_badge;
    Picture gold_badge;
    int level_index = 0;
    // 3 gold, 2 silver, 1 bronze, 0 none.
    int badge_index = 0;
    int diffrences = 0;
    int hint_use = 0;
    int miss_clicks = 0;
    float time_took = 0;
    int mag_glass_use = 0;
    Ref<Text> average_time_text;
    double average_time = 0;

    // Shows the figures (counters setting on) or hides them, then reports the passed level.
    void Init();
    void SetBadge();
    void SetData();
    void SetTimeTook();
    void SetAverageTime();

    // Whole minutes and seconds of a time, each at least two digits: 754.2 -> "12:34".
    static std::string FormatMinutesSeconds(double seconds);
};
