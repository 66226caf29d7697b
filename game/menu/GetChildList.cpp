/*
 * Collects the direct children as plain pointers that own nothing, so each is usable only while
 * its child exists.
 */
#include "game/menu/GetChildList.h"

std::vector<SceneObject *> GetChildList::GetAllChilds(const SceneObject *object) {
    std::vector<SceneObject *> children;
    if (!object) {
        return children;
    }
    for (const auto &child : object->Children()) {
        children.push_back(child.get());
    }
    return children;
}
