#include "game/menu/TabsHandler.h"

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
