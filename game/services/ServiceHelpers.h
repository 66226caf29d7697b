// Small helpers of the services: raise a hub event by its raise method (nothing without a hub),
// show or hide an object through a reference (nothing once it is gone).
// Thread: main thread only.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameEvents.h"

inline void RaiseOnHub(void (GameEvents::*raise)()) {
    if (GameEvents *hub = GameEvents::current.Get()) {
        (hub->*raise)();
    }
}

inline void SetShown(const Ref<SceneObject> &object, bool shown) {
    if (SceneObject *o = object.Get()) {
        o->SetActive(shown);
    }
}
