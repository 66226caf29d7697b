// SpriteRenderer: shows a picture in the world (not in a UI layout): drawn at one world unit per
// picture pixel, scaled by the object's world scale, with the picture's pivot at the object's
// world position. Level pictures are shown this way, so zoom (scale) and pan (position) carry
// the difference regions that are their children.
// A renderer draws it in hierarchy order with the UI elements around it, inside enclosing masks.
// Thread: main thread only.
#pragma once

#include "engine/media/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

class SpriteRenderer : public Component {
public:
    Picture picture;
    Color color;
    bool enabled = true;

    // The world rectangle the picture covers (empty without a picture or an owner).
    Rect WorldRect() const;
};
