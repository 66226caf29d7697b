/*
 * Gives the object a local scale equal to the frame's world scale divided by its parent's, per
 * axis: frame 2 over parent 0.5 gives 4.
 */
#include "engine/ui/KeepFrameSize.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/AspectFitter.h"

namespace {

// The frame: the nearest ancestor that carries an AspectFitter.
SceneObject *FrameOf(SceneObject &object) {
    for (SceneObject *a = object.Parent(); a; a = a->Parent()) {
        if (a->GetComponent<AspectFitter>()) {
            return a;
        }
    }
    return nullptr;
}

float Ratio(float frame, float parent) {
    // A parent scaled to zero gets a factor of 1 instead of a division by zero.
    return parent == 0 ? 1 : frame / parent;
}

} // namespace

void KeepFrameSize::Refresh() {
    SceneObject *frame = FrameOf(*Owner());
    SceneObject *parent = Owner()->Parent();
    if (!frame || !parent) {
        return;
    }
    Vec3 f = frame->WorldScale();
    Vec3 p = parent->WorldScale();
    Owner()->local_scale = {Ratio(f.x, p.x), Ratio(f.y, p.y), 1};
}
