// TabsHandler: the three process-wide lists of level cells, one per state tag ("Level",
// "Unsolved", "Complete"), in grid order. The lists are rebuilt whole by the tab manager and show
// or hide whole lists for the chosen tab; a cell with any other tag is in no list.
// Thread: main thread only.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Const.h"

#include <map>
#include <string>
#include <vector>

class TabsHandler {
public:
    using CellList = std::vector<Ref<SceneObject>>;

    // Never-played cells only; the all tab shows the three lists together.
    static inline CellList all_Levels;
    static inline CellList unsolved_Levels;
    static inline CellList complete_Levels;
    // Tag to list: exactly "Level", "Unsolved" and "Complete".
    static inline const std::map<std::string, CellList *> map = {
        {Const::alllevelstag_CONST, &all_Levels},
        {Const::unsolvedlstag_CONST, &unsolved_Levels},
        {Const::completestag_CONST, &complete_Levels}};

    // Rebuilds the three lists from the children of `grid`, in order. A grid whose children and
    // their tags are as at the last rebuild keeps the lists as they are: when the cells of a long
    // grid all report themselves in one frame, only the reports that changed something rebuild.
    static void RebuildFrom(const SceneObject &grid);
    // Appends the cell to the list of its tag; other tags are ignored.
    static void Add(SceneObject *cell);
    static void Clear();
    static void ShowAllLevels();
    static void ShowUnsolvedlevels();
    static void ShowCompletelevels();
    // The number of cells not completed, in decimal.
    static std::string GetLevelRemaines();

private:
    static void SetListActive(CellList &list, bool active);
    static bool IsBuiltFrom(const SceneObject &grid);

    // The children and tags the lists were last rebuilt from.
    struct BuiltCell {
        Ref<SceneObject> cell;
        std::string tag;
    };
    static inline std::vector<BuiltCell> built_from_;
};
