// PreLevelInfo: a built-in level. Its pictures are the resources pre_levels/{Id}/upper_image,
// lower_image and preview_image; the URLs of its catalogue entry are read but never used.
// Thread: main thread.
#pragma once

#include "game/content/AbstractLevelInfo.h"

class PreLevelInfo : public AbstractLevelInfo {
public:
    PreLevelInfo() = default;

    // Shows the built-in preview of this level in the menu's level grid.
    void DisplayLevelPreview(LevelPreviewDisplayer &displayer) override;
    // Shows the built-in upper, then lower picture of this level in the game scene.
    void DisplayLevel(LevelGameDisplayer &displayer) override;
    // Starts decoding the two built-in pictures of this level on the worker pool.
    void PrepareLevel(LevelGameDisplayer &displayer) override;
};
