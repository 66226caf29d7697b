// DiffColliderRestrict: tags its difference's hit shape "Yes" while it touches the visible window
// of its picture (a shape on layerMask) and "No" otherwise, so differences scrolled out of view
// neither count nor show their mark. Does nothing until the region has its box hit shape.
// A box that is partly in view counts only where it is in view: IsInWindow tells the tap input
// whether a point of the box lies inside the window (a magnified box reaching over the other
// picture or a button there is no find). Thread: main thread only.
#pragma once

#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class DiffManager;
class SceneObject;

class DiffColliderRestrict : public Behaviour {
public:
    LayerMask layerMask = 0;
    Ref<SceneObject> found_integrator;
    Ref<DiffManager> diffManager;

    void OnCreate() override;
    void OnUpdate() override;

    // True when the world point lies inside the visible window of this difference's picture.
    bool IsInWindow(Vec2 world_point) const;
};
