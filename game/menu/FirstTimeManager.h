// FirstTimeManager: the first-run help. On the very first start of the app (no "FirstTime" in
// the preference store) it stores "FirstTime" = "true" and shows the help overlay with its close
// button over the menu; on later starts it hides both and shows the menu. The menu's help button
// opens the help through ShowFirstTimeHelp. Lives in the menu scene; the menu canvas and the
// overlay are looked up again by the tags "Menu" and "Help" every frame while one is missing.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class FirstTimeManager : public Behaviour {
public:
    // Preference key, present once the app has been started; only its presence counts.
    static constexpr const char *FIRST_TIME_KEY = "FirstTime";

    // The first-run help overlay (tag "Help").
    Ref<SceneObject> firsttiemhelp;
    // The menu canvas (tag "Menu").
    Ref<SceneObject> Menu;
    // The first-run help's close button.
    Ref<SceneObject> back_firstTime;
    // The help panel.
    Ref<SceneObject> Help_canvas;

    void OnStart() override;
    void OnUpdate() override;

    // Shows the help panel and hides the menu canvas.
    void ShowFirstTimeHelp();
};
