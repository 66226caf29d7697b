/*
 * Counts recorded calls by exact text, so "Vibrate" alone matches no "Vibrate 25".
 */
#include "engine/device/HeadlessVibration.h"

#include <algorithm>

int HeadlessVibration::Count(const std::string &call) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}
