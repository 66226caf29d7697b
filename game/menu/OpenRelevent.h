// OpenRelevent: each time it is enabled, shows or hides the in-app rating view by its own
// children: the view is hidden for a visible child and shown for a hidden one, so the last
// child decides; without children nothing changes. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class OpenRelevent : public Behaviour {
public:
    Ref<SceneObject> internal_rateus;

    void OnEnable() override;
};
