// DrawDiffSpriteDown: the tap area of one difference on the lower picture. StartDrawing turns the
// filled polygon into an invisible mesh and a box hit shape fitted to its bounds, and centres the
// difference's marks on that box. Empty (untappable) until StartDrawing; a polygon of fewer than
// three points stays empty. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

#include <vector>

class BoxShape2D;
class DiffManager;
class SceneObject;

class DrawDiffSpriteDown : public Behaviour {
public:
    Ref<DiffManager> diffManager;
    std::vector<Vec2> vertices2d;

    // Builds the region from vertices2d; called once, after the points are filled.
    void StartDrawing();

    // Builds the invisible mesh (points shifted by mesh_shift_y) and the fitted box hit shape on
    // `region`, then places the marks of `manager` at the box centre shifted by mark_shift_y.
    // Shared by both region kinds; returns the box, or nullptr for fewer than three points.
    static BoxShape2D *BuildRegion(SceneObject &region, const std::vector<Vec2> &points,
                                   float mesh_shift_y, float mark_shift_y, DiffManager *manager);
};
