// HintEffect: spawns the hint effect on a difference region (at its box centre, no extra shift),
// and removes a spawned effect when its animation ends (DestroyMe, also callable by name).
// "DestroyMe" is callable by name from construction on: an effect spawned while the game screen is
// hidden (a hint pressed just before the pause) is not created until it shows again, and its
// delayed removal must still be scheduled then. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"

#include <functional>

class SceneObject;

class HintEffect : public Behaviour {
public:
    // Builds one effect under the given parent and returns it.
    std::function<SceneObject *(SceneObject &parent)> hint_effect;

    HintEffect();

    // Spawns a copy of hint_effect on the region object `pos`.
    void SpawnHintEffect(SceneObject &pos);
    // Removes the object this component sits on.
    void DestroyMe();
};
