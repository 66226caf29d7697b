/*
 * Completes a double dispatch: a caller holding just an AbstractLevelInfo reaches the displayer
 * overloads for downloaded levels, since *this is a LevelInfo here.
 */
#include "game/content/LevelInfo.h"

#include "game/content/LevelGameDisplayer.h"
#include "game/content/LevelPreviewDisplayer.h"

void LevelInfo::DisplayLevelPreview(LevelPreviewDisplayer &displayer) {
    displayer.DisplayLevelPreview(*this);
}

void LevelInfo::DisplayLevel(LevelGameDisplayer &displayer) {
    displayer.DisplayLevelUpper(*this);
    displayer.DisplayLevelLower(*this);
}

void LevelInfo::PrepareLevel(LevelGameDisplayer &displayer) {
    displayer.PrepareLevel(*this);
}
