// ActivateMe: the black cover shown while the next level is being opened. It goes up as soon as
// the player asks for the next level and comes down once the game scene is active, or when the
// menu or the ad layer reports that no level follows. The cover is its object's first child.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class ActivateMe : public Behaviour {
public:
    Ref<SceneObject> safe_area;

    void OnEnable() override;
    void OnUpdate() override;
};
