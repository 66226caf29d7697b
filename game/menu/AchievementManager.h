// AchievementManager: the statistics panel's totals. Its nine texts, in order: levels played,
// gold, silver, bronze (whole numbers), lost, won, differences found, wrong touches, hints (the
// general single-precision format); 0 for a key never written. Logs "Acievments" after filling.
// Thread: main thread only.
#pragma once

#include "game/menu/AchievementView.h"

class AchievementManager : public AchievementView {
protected:
    std::vector<std::string> Values() override;
    const char *LogLine() const override { return "Acievments"; }
};
