/*
 * Forwards each display request to the displayer passed in, with this level as the argument; the
 * upper picture is requested before the lower one.
 */
#include "game/content/PreLevelInfo.h"

#include "game/content/LevelGameDisplayer.h"
#include "game/content/LevelPreviewDisplayer.h"

void PreLevelInfo::DisplayLevelPreview(LevelPreviewDisplayer &displayer) {
    displayer.DisplayLevelPreview(*this);
}

void PreLevelInfo::DisplayLevel(LevelGameDisplayer &displayer) {
    displayer.DisplayLevelUpper(*this);
    displayer.DisplayLevelLower(*this);
}

void PreLevelInfo::PrepareLevel(LevelGameDisplayer &displayer) {
    displayer.PrepareLevel(*this);
}
