/*
 * Publishes the result of a won level twice: to the screen's labels and badge, and to the shared
 * analytics values. Init drives both and raises the event last, so the values are already in place
 * when listeners run. The counters setting decides whether the figures are filled in or hidden,
 * while the report goes out either way. Times on screen and in the report pass through the same
 * truncation, so they agree to the second.
 */
#include "game/play/WinScreenHandle.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManagerData.h"
#include "game/core/Settings.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

// Truncates towards zero; values beyond the 64-bit range (or not a number) are
// held at its edge so that a broken timer never turns into undefined behaviour.
std::int64_t Truncate(double seconds) {
    // NaN fails both range comparisons below and would otherwise reach the cast, which is
    // undefined for it.
    if (std::isnan(seconds)) {
        return 0;
    }
    // Kept a little under the 64-bit maximum of about 9.22e18, so the cast of the limit itself is
    // valid.
    constexpr double LIMIT = 9.0e18;
    if (seconds >= LIMIT) {
        return static_cast<std::int64_t>(LIMIT);
    }
    if (seconds <= -LIMIT) {
        return -static_cast<std::int64_t>(LIMIT);
    }
    return static_cast<std::int64_t>(seconds);
}

// Accepts null, so callers can pass the result of Get() directly.
void SetShown(Component *component, bool shown) {
    if (component && component->Owner()) {
        component->Owner()->SetActive(shown);
    }
}

void SetText(const Ref<Text> &label, const std::string &value) {
    if (Text *text = label.Get()) {
        text->text = value;
    }
}

} // namespace

// Minutes are not split into hours: 3725 seconds gives "62:05".
std::string WinScreenHandle::FormatMinutesSeconds(double seconds) {
    std::int64_t t = Truncate(seconds);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(t / 60),
                  static_cast<long long>(t % 60));
    return buffer;
}

void WinScreenHandle::Init() {
    if (Settings::counters) {
        SetBadge();
        SetData();
    } else {
        SetShown(badge.Get(), false);
        SetShown(hint_used.Get(), false);
        SetShown(miss_click.Get(), false);
        SetShown(time.Get(), false);
    }
    FireBaseParameters::level_name_CONST = GameManagerData::levelid_data;
    FireBaseParameters::level_finished_status_CONST = "Passed";
    // Whole seconds: 83.9 is reported as 83, and the screen shows "01:23".
    FireBaseParameters::level_finished_time_CONST = Truncate(time_took);
    FireBaseParameters::level_finished_missclicks_CONST = miss_clicks;
    FireBaseParameters::level_finished_hint_CONST = hint_use;
    FireBaseParameters::level_finished_magglass_CONST = mag_glass_use;
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->FireBaseLevelScreenFinished();
    }
}

void WinScreenHandle::SetBadge() {
    SetShown(badge.Get(), true);
    // Each medal case sets both pointers and the default returns, so neither is null below. A new
    // case must set both as well.
    const Picture *picture = nullptr;
    const char *medal = nullptr;
    switch (badge_index) {
    case 3:
        picture = &gold_badge;
        medal = "Gold";
        break;
    case 2:
        picture = &silver_badge;
        medal = "Silver";
        break;
    case 1:
        picture = &bronze_badge;
        medal = "Bronze";
        break;
    default:
        return;
    }
    if (Image *image = badge.Get()) {
        image->picture = *picture;
    }
    FireBaseParameters::level_finished_medal_CONST = medal;
}

void WinScreenHandle::SetData() {
    // Switched on explicitly, since the other branch of Init hides these same labels.
    SetShown(hint_used.Get(), true);
    SetShown(miss_click.Get(), true);
    SetShown(time.Get(), true);
    SetText(hint_used, std::to_string(hint_use));
    SetText(miss_click, std::to_string(miss_clicks));
    SetTimeTook();
    SetAverageTime();
}

void WinScreenHandle::SetTimeTook() {
    SetText(time, FormatMinutesSeconds(time_took));
}

void WinScreenHandle::SetAverageTime() {
    average_time = GameManagerData::Averege_time;
    // An average of zero or less hides the line; 95.7 shows as 01:35 after the prefix.
    if (average_time > 0) {
        SetShown(average_time_text.Get(), true);
        SetText(average_time_text, AVERAGE_TIME_PREFIX + FormatMinutesSeconds(average_time));
    } else {
        SetShown(average_time_text.Get(), false);
    }
}
