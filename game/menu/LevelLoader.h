// LevelLoader: the start-up scene's loader. It shows the loading screen, loads the menu scene
// (build index 1) in the background and fills the progress bar as the load advances; the
// engine's 0.9 (built, waiting to activate) already fills the bar. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class ProgressBar;

class LevelLoader : public Behaviour {
public:
    // The engine's progress at which a load is built and only waits for activation.
    static constexpr float LOADED_PROGRESS = 0.9f;

    Ref<SceneObject> LoadingScreen;
    Ref<ProgressBar> proggress_bar;

    void OnStart() override;
    // Shows the loading screen and loads the menu scene.
    void LoadLevel();
    // The bar's value for a load progress: progress / 0.9, clamped to 0..1.
    static float BarValue(float progress);

private:
    Routine LoadMenu();
};
