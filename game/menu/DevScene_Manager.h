// DevScene_Manager: on its first frame in a loaded scene, waits the configured start-up delay
// (Const::autoLoaddelay_CONST, 0 unless configured) and then starts loading the next scene
// (build index + 1) in the background. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"

#include <memory>

struct SceneLoad;

class DevScene_Manager : public Behaviour {
public:
    void OnStart() override;
    // The load it started, once started.
    std::shared_ptr<SceneLoad> Load() const { return load_; }

private:
    Routine LoadAfterDelay();
    std::shared_ptr<SceneLoad> load_;
};
