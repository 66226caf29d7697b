// Stars: one star of the rate prompt's in-app stage. Lit, its StarAnimator runs (the lit picture
// with a short pop); dimmed, the empty-star picture is back and the animator is off.
// Thread: main thread only.
#pragma once

#include "engine/media/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class Stars : public Behaviour {
public:
    // The star's object, with an Image and a StarAnimator.
    Ref<SceneObject> star;
    // The empty-star picture.
    Picture original_sprite;

    void ActiveStar();
    void DisableStar();
};
