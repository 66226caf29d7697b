/*
 * Calls each record's own Reset in turn; a new static record must be added here to be put back
 * with the others.
 */
#include "game/core/StaticRecords.h"

#include "game/core/Const.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameManagerData.h"
#include "game/core/ProjectConsts.h"
#include "game/core/Settings.h"

void ResetStaticRecords() {
    GameManagerData::Reset();
    LevelGoldStandards::Reset();
    LevelSilverStandards::Reset();
    Const::Reset();
    ProjectConsts::Reset();
    Settings::Reset();
    FireBaseParameters::Reset();
}
