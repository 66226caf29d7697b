/*
 * Keeps a statistics panel's texts in step with the store through the hub's event. Enabling raises
 * that event instead of refreshing directly, so the view must already be subscribed to see its own
 * request. The handler then asks the subclass for its values and writes them by position.
 */
#include "game/menu/AchievementView.h"

#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/Settings.h"
#include "game/menu/StatisticsText.h"

void AchievementView::OnCreate() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->OnAchievment.Add(this, &AchievementView::UpdateAchievment);
    }
}

void AchievementView::OnDestroy() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->OnAchievment.Remove(this, &AchievementView::UpdateAchievment);
    }
}

void AchievementView::OnEnable() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->UpdateAchievment();
    }
}

void AchievementView::UpdateAchievment() {
    if (!Settings::counters) {
        for (size_t i = 0; i < achievments.size(); ++i) {
            SetText(i, StatisticsText::NOT_AVAILABLE);
        }
        return;
    }
    std::vector<std::string> values = Values();
    // Values beyond the last text are dropped by SetText's bounds check; texts beyond the last
    // value keep what they showed.
    for (size_t i = 0; i < values.size(); ++i) {
        SetText(i, values[i]);
    }
    Log::Debug(LogLine());
}

void AchievementView::SetText(size_t index, const std::string &value) {
    if (index < achievments.size()) {
        if (Text *text = achievments[index].Get()) {
            text->text = value;
        }
    }
}
