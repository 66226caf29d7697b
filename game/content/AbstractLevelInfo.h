// AbstractLevelInfo: the record of one level as read from a catalogue. The two kinds differ only
// in where their pictures come from: LevelInfo (downloaded, files under the data directory) and
// PreLevelInfo (built-in resources). Each kind hands itself to the displayer's matching overload.
// Records are shared (std::shared_ptr): the menu cell and the chosen-level state hold the record.
#pragma once

#include "game/content/LevelDiffs.h"
#include "game/content/LevelStandard.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LevelPreviewDisplayer;
class LevelGameDisplayer;

class AbstractLevelInfo : public std::enable_shared_from_this<AbstractLevelInfo> {
public:
    virtual ~AbstractLevelInfo() = default;

    std::int32_t Id = 0;
    std::int32_t Level = 0;
    std::string UpperImageURL;
    std::string LowerImageURL;
    std::string PreviewImageURL;
    LevelStandard GoldStandard;
    LevelStandard SilverStandard;
    std::vector<LevelDiffs> DiffsArray;
    double AvaregeTime = 0;

    // Shows this level's preview in the menu's level grid.
    virtual void DisplayLevelPreview(LevelPreviewDisplayer &displayer) = 0;
    // Shows this level's two pictures in the game scene.
    virtual void DisplayLevel(LevelGameDisplayer &displayer) = 0;
    // Starts decoding this level's two pictures for the DisplayLevel that follows.
    virtual void PrepareLevel(LevelGameDisplayer &displayer) = 0;

protected:
    AbstractLevelInfo() = default;
    AbstractLevelInfo(const AbstractLevelInfo &) = default;
    AbstractLevelInfo &operator=(const AbstractLevelInfo &) = default;
};
