// DiffManager: one difference on one picture. Every difference exists twice (once per picture) and
// the two point at each other through diffManager_mirror, so a find on either marks both.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>

class SceneObject;

class DiffManager : public Behaviour {
public:
    std::int32_t index = 0;
    bool isfound = false;
    Ref<DiffManager> diffManager_mirror;
    // The lasting found mark; it also carries the hint effect.
    Ref<SceneObject> found_integration;
    // The short flash shown when a found difference is tapped again.
    Ref<SceneObject> found_integration_tmp;

    // Shows the lasting found mark.
    void ShowFoundIntegration();
};
