#include "game/menu/StatisticsText.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace StatisticsText {

std::string General(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

std::string MinutesSeconds(float seconds) {
    // A damaged store may hold any float: beyond the int range (or NaN) the time reads as 0.
    constexpr float LIMIT = static_cast<float>(std::numeric_limits<int>::max() / 2);
    int t = std::isfinite(seconds) && std::fabs(seconds) < LIMIT ? static_cast<int>(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", t / 60, t % 60);
    return text;
}

} // namespace StatisticsText
