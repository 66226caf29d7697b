// DrawDiffSpriteUP: the tap area of one difference on the upper picture. Same as the lower region,
// except that the mesh and box sit 1320 units lower (the region object sits that much above its
// picture) and the marks 10 units higher than the box centre.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

#include <vector>

class DiffManager;

class DrawDiffSpriteUP : public Behaviour {
public:
    // Shift of the upper mesh against the level record's points.
    static constexpr float MESH_SHIFT_Y = -1320.0f;
    // Shift of the upper marks against the box centre.
    static constexpr float MARK_SHIFT_Y = 10.0f;

    std::vector<Vec2> vertices2d;
    Ref<DiffManager> diffManager;

    // Builds the region from vertices2d; called once, after the points are filled.
    void StartDrawing();
};
