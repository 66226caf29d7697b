// AchievmentAverageManager: the statistics panel's averages. Its four texts, in order: average
// win time and time per difference (minutes and seconds, "0:00" when never written), hints per
// level and misses per level (the general single-precision format, 0 when never written).
// Logs "AverageAcievments" after filling. Thread: main thread only.
#pragma once

#include "game/menu/AchievementView.h"

class AchievmentAverageManager : public AchievementView {
protected:
    std::vector<std::string> Values() override;
    const char *LogLine() const override { return "AverageAcievments"; }
};
