// LevelsTabManager: the all / unsolved / completed tabs above the level grid. It rebuilds the
// tab lists from the grid's children whenever a cell may have changed, greys out tabs with an
// empty list, shows the chosen tab's cells and reports each tab left with the moment it was
// chosen. The unsolved tab registers main-screen code 2 and the completed tab code 3.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>

class LevelsTabManager : public Behaviour {
public:
    static constexpr std::int32_t ALL_TAB_CODE = 1;
    static constexpr std::int32_t UNSOLVED_TAB_CODE = 2;
    static constexpr std::int32_t COMPLETED_TAB_CODE = 3;

    // The grid's container (children: the cells, maybe the logo) and the logo.
    Ref<SceneObject> content;
    Ref<SceneObject> logo;
    // The tab buttons; each carries an Image and a Text child.
    Ref<SceneObject> All;
    Ref<SceneObject> Unsolved;
    Ref<SceneObject> Compled;
    Color Press_color{1.0f, 0.85f, 0.4f, 1};
    Color original_color{1, 1, 1, 1};
    Color disabe_color{0.6f, 0.6f, 0.6f, 1};
    // Whole seconds of game time at which the timed tab was chosen.
    std::int64_t second = 0;
    bool start_count = false;
    std::int32_t cameFrom_tab = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    // Handler of OnUpdateLevelsTabs: rebuilds the three lists from the grid.
    void OrderTabs();
    void ShowAllLevels();
    void ShowUnsolvedLevels();
    void ShowCompleteLevels();
    void SetTabsOpacity();
    // Hides the logo for 0.2 seconds, so it is laid out again after the grid reflowed.
    Routine OrderLogo();
    void StartFireBaseEvent(std::int32_t code);
    // Restarts the timing for `code` without reporting the tab being timed.
    void ResetCount(std::int32_t code);

private:
    static void SetTabImage(SceneObject *tab, Color color);
    static void SetTabLabel(SceneObject *tab, Color color);
    void StartOrderLogo();
};
