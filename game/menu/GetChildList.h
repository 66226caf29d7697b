// GetChildList: a copy of an object's direct children, in child order, that stays safe to walk
// while children are added or removed. Thread: main thread only.
#pragma once

#include "engine/scene/SceneObject.h"

#include <vector>

class GetChildList {
public:
    // A new list of the object's direct children; empty for no object or no children.
    static std::vector<SceneObject *> GetAllChilds(const SceneObject *object);
};
