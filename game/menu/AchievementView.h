// AchievementView: what the two statistics views share. A view subscribes its UpdateAchievment to
// the hub's OnAchievment when created and unsubscribes when destroyed; each time it is enabled
// (the statistics panel is shown) it raises OnAchievment, so every live view reloads its values
// from the preference store. Nothing is cached between showings. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

class Text;

class AchievementView : public Behaviour {
public:
    // The value texts, in the view's fixed order.
    std::vector<Ref<Text>> achievments;

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Fills the texts from the preference store, or "N/A" in each while counters are off.
    void UpdateAchievment();

protected:
    // The texts in order, with counters on.
    virtual std::vector<std::string> Values() = 0;
    // The debug line written after filling them.
    virtual const char *LogLine() const = 0;

private:
    void SetText(size_t index, const std::string &value);
};
