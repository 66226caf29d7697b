// AspectFitter: a layout controller that shows one child picture whole inside its own rectangle.
// The child keeps its picture's native size (one unit per pixel, so points given in picture
// pixels stay right for its children) and is scaled uniformly to the largest size that fits,
// centred, its pivot at the middle of its top edge; the rest of the rectangle stays empty
// (letterbox). A child Image without a picture counts as `empty_size`. Thread: main thread only.
#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutController.h"

class AspectFitter : public LayoutController {
public:
    // The child to fit; it must carry a RectTransform and an Image.
    Ref<RectTransform> fitted;
    // Native size assumed while the child has no picture (or an empty one).
    Vec2 empty_size{1080, 1000};

    // The child's native size: its picture's, or empty_size.
    Vec2 FittedSize() const;
    // The uniform scale that fits `content` inside `frame` (1 when either is empty).
    static float FitScale(Vec2 frame, Vec2 content);

    void Arrange(RectTransform &self) override;
};
