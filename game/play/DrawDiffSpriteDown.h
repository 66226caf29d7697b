// DrawDiffSpriteDown: the tap area of one difference on the lower picture. StartDrawing turns the
// filled polygon into an invisible mesh and a box hit shape fitted to its bounds, and centres the
// difference's marks on that box. Empty (untappable) until StartDrawing.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

#include <vector>

class DiffManager;

class DrawDiffSpriteDown : public Behaviour {
public:
    Ref<DiffManager> diffManager;
    std::vector<Vec2> vertices2d;

    // Builds the region from vertices2d; called once, after the points are filled.
    void StartDrawing();
};
