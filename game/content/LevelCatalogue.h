// LevelCatalogue: the strict reading of a level catalogue (a JSON array of level objects) into
// level records. Required keys must be present and not null, keys match exactly and then
// ignoring letter case, unknown keys are ignored, and any fault fails the whole reading with
// JsonReadError: no partial list is ever produced. Document order is kept.
// Thread: pure functions, any thread.
#pragma once

#include "game/content/AbstractLevelInfo.h"
#include "game/content/DisplayerUtils.h"
#include "game/core/LevelShape.h"

#include <memory>
#include <string_view>
#include <vector>

using LevelList = std::vector<std::shared_ptr<AbstractLevelInfo>>;

class LevelCatalogue {
public:
    // The downloaded catalogue's levels; throws JsonReadError when text is not a valid catalogue.
    static LevelList ReadLevelInfos(std::string_view text);
    // The built-in catalogue's levels; throws JsonReadError when text is not a valid catalogue.
    static LevelList ReadPreLevelInfos(std::string_view text);
    // True when text reads as a catalogue (used to refuse a captive portal's page or a cut file).
    static bool IsValidCatalogue(std::string_view text);

    // The game scene has five pairs of outline shapes and a shape needs three points, so a level
    // with another number of differences or a shorter outline cannot be won. An outline is a few
    // dozen points in a real catalogue; a longer one is refused before anything triangulates it.
    static constexpr size_t PLAYABLE_DIFFERENCES = DIFFERENCES_PER_LEVEL;
    static constexpr size_t MIN_OUTLINE_POINTS = 3;
    static constexpr size_t MAX_OUTLINE_POINTS = 512;
    // Outline points are picture pixels from the middle of the picture's top edge (x right, y up),
    // so on the largest level picture shown a point lies within x -2048..2048 and y -4096..0.
    static constexpr double OUTLINE_FRAME_SIDE = DisplayerUtils::MAX_LEVEL_PICTURE_SIDE;
    // The rule of what may be listed: exactly five differences, each an outline of three to 512
    // points that all lie inside the frame above (finite, so they narrow to float safely) and
    // span a box of some width and some height (collinear or repeated points give a tap area of
    // no size); and medal thresholds and average time within the ranges below, so no arithmetic
    // on them can overflow. A level that breaks it could never be won or shown.
    static bool IsPlayable(const AbstractLevelInfo &level);
    // Largest magnitudes of the hint and mistake thresholds, and of seconds (the time thresholds
    // and the players' average; about 115 days).
    static constexpr double MAX_COUNT = 1e6;
    static constexpr double MAX_SECONDS = 1e7;
    // levels without the ones that cannot be played, in their order.
    static LevelList PlayableOnly(LevelList levels);
    // The levels that may be listed after `listed`, in their order: the playable ones whose Id
    // neither `listed` nor an earlier level of `levels` has (the Id names the level's folder and
    // saved state, so a repeat would take over the first one's).
    static LevelList ListableOnly(LevelList levels, const LevelList &listed = {});
};
