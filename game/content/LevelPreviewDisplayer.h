// LevelPreviewDisplayer: the menu's grid builder. For every listed level it makes one cell from
// the cell template under its own object, tags it "Level", fills the cell's LevelIndex from the
// level record, shows the level's preview picture on it and keeps the cell in `levels`.
// Cells are numbered in listing order (index from 0, shown number from 1) and never removed.
// After each new cell the tab manager rebuilds its lists from the grid.
// Thread: main thread.
#pragma once

#include "engine/media/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Const.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AbstractLevelInfo;
class LevelsTabManager;
class LevelInfo;
class PreLevelInfo;

class LevelPreviewDisplayer : public Behaviour {
public:
    static constexpr const char *PRE_LEVELS_DIRECTORY_NAME = "pre_levels";
    static constexpr const char *PREVIEW_IMAGE_NAME = "preview_image";

    // Builds one cell under parent and returns its root (carries a LevelIndex, a button and an
    // image); set by the scene.
    using CellTemplate = std::function<SceneObject *(SceneObject *parent)>;

    std::string alllevelstag = Const::alllevelstag_CONST;
    std::int32_t level_index = 0;
    std::int32_t levels_number = 1;
    CellTemplate level_prefab;
    Ref<SceneObject> temp;
    std::vector<Ref<SceneObject>> levels;
    Ref<LevelsTabManager> levelsTabManager;
    // While set, a new cell leaves the tab rebuild to FlushTabOrder: the loader lists a frame's
    // batch of levels with one rebuild instead of one per cell (a rebuild walks every cell).
    bool defer_tab_order = false;

    void OnCreate() override;
    void OnStart() override;

    // Side in pixels that a downloaded preview is decoded to fit (a cell shows it smaller).
    static constexpr int PREVIEW_DECODE_SIDE = 256;

    // Adds the cell of a downloaded level, with its preview file Levels/{Id}/preview_image{ext},
    // decoded on the worker pool while the cell is drawn (LazyImage).
    void DisplayLevelPreview(LevelInfo &level);
    // Adds the cell of a built-in level, with its preview resource pre_levels/{Id}/preview_image,
    // decoded on the worker pool while the menu gets ready (its first draw waits for it).
    void DisplayLevelPreview(PreLevelInfo &level);
    // Creates and fills one cell for level, showing sprite (nothing: an empty picture); returns
    // the cell (null when the template built nothing).
    SceneObject *AddPreviewSprite(AbstractLevelInfo &level, std::optional<Picture> sprite);

    // Rebuilds the tabs once if cells were added while deferred, and stops deferring.
    void FlushTabOrder();

    // The cell's extension: "jpg" for an empty upper URL, else the URL's extension as a file path.
    static std::string CellExtension(const std::string &upper_image_url);

private:
    void OrderTabs();
    // The built-in preview of level `id`: a PNG within the bound decodes in the background.
    static std::shared_ptr<Texture> BuiltInPreview(std::int32_t id);

    bool tab_order_due_ = false;
};
