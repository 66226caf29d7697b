// activateCollider: switches an object (a hit-shape holder) on when the scene starts.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class SceneObject;

class activateCollider : public Behaviour {
public:
    Ref<SceneObject> MyCollider;

    void OnStart() override;
};
