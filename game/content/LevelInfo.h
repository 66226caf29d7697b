// LevelInfo: a level downloaded from the content server. Its pictures are files in the level's
// folder Levels/{Id}/ under the data directory, named after the picture URLs' extensions.
// Thread: main thread.
#pragma once

#include "game/content/AbstractLevelInfo.h"

class LevelInfo : public AbstractLevelInfo {
public:
    LevelInfo() = default;

    // Shows the preview file of this level in the menu's level grid.
    void DisplayLevelPreview(LevelPreviewDisplayer &displayer) override;
    // Shows the upper, then the lower picture file of this level in the game scene.
    void DisplayLevel(LevelGameDisplayer &displayer) override;
    // Starts decoding the two picture files of this level on the worker pool.
    void PrepareLevel(LevelGameDisplayer &displayer) override;
};
