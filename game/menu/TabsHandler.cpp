#include "game/menu/TabsHandler.h"

void TabsHandler::RebuildFrom(const SceneObject &grid) {
    if (IsBuiltFrom(grid)) {
        return;
    }
    Clear();
    // Copy: a tag change cannot reorder children, but keep the walk independent of them.
    auto children = grid.Children();
    built_from_.reserve(children.size());
    for (const auto &child : children) {
        Add(child.get());
        built_from_.push_back({child->Self(), child->tag});
    }
}

bool TabsHandler::IsBuiltFrom(const SceneObject &grid) {
    const auto &children = grid.Children();
    if (children.size() != built_from_.size()) {
        return false;
    }
    for (size_t i = 0; i < children.size(); ++i) {
        const BuiltCell &built = built_from_[i];
        const std::shared_ptr<SceneObject> &child = children[i];
        // The same ownership block is the very cell the lists were built from, never a new
        // object at a dead cell's address; compared without locking, as thousands of cells
        // each ask this once in the frame they first show.
        bool same_cell = !built.cell.Weak().owner_before(child) && !child.owner_before(built.cell.Weak());
        if (!same_cell || child->IsDestroyed() || built.tag != child->tag) {
            return false;
        }
    }
    return true;
}

void TabsHandler::Add(SceneObject *cell) {
    if (!cell) {
        return;
    }
    auto it = map.find(cell->tag);
    if (it != map.end()) {
        it->second->push_back(cell->Self());
    }
}

void TabsHandler::Clear() {
    built_from_.clear();
    all_Levels.clear();
    unsolved_Levels.clear();
    complete_Levels.clear();
}

void TabsHandler::ShowAllLevels() {
    SetListActive(all_Levels, true);
    SetListActive(unsolved_Levels, true);
    SetListActive(complete_Levels, true);
}

void TabsHandler::ShowUnsolvedlevels() {
    SetListActive(all_Levels, false);
    SetListActive(unsolved_Levels, true);
    SetListActive(complete_Levels, false);
}

void TabsHandler::ShowCompletelevels() {
    SetListActive(all_Levels, false);
    SetListActive(unsolved_Levels, false);
    SetListActive(complete_Levels, true);
}

std::string TabsHandler::GetLevelRemaines() {
    return std::to_string(all_Levels.size() + unsolved_Levels.size());
}

void TabsHandler::SetListActive(CellList &list, bool active) {
    // Cells destroyed with an old grid read empty and are skipped.
    for (auto &cell : list) {
        if (SceneObject *object = cell.Get()) {
            object->SetActive(active);
        }
    }
}
