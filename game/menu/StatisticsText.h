// StatisticsText: how the statistics panel writes its values. Counts and per-level figures in the
// general format of a single-precision value (at most seven significant digits, no trailing
// zeros: 3 as "3", 2.5 as "2.5"); times as minutes and seconds of the truncated value (75.9 as
// "1:15", 605 as "10:05"); "N/A" for every value while the counters setting is off.
// Thread: pure functions, any thread.
#pragma once

#include <string>

namespace StatisticsText {

inline constexpr const char *NOT_AVAILABLE = "N/A";

std::string General(float value);
std::string MinutesSeconds(float seconds);

} // namespace StatisticsText
