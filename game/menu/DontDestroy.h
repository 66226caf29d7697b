// DontDestroy: sits on the menu canvas (tag "Menu") so that the canvas, its level grid and its
// label survive scene loads; a later copy destroys its own object. Outside the menu scene it
// keeps the canvas's visible part hidden. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class DontDestroy : public Behaviour {
public:
    static inline Ref<DontDestroy> dontDestroy_instance;

    // The visible part of the canvas, the levels-remaining label and the grid container.
    Ref<SceneObject> safe_area;
    Ref<SceneObject> Text;
    Ref<SceneObject> Content;

    void OnCreate() override;
    void OnUpdate() override;
};
