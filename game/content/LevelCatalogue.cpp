/*
 * Turns catalogue text into level records and filters lists of them. Reading goes from the parsed
 * document down through a helper for each kind of nested object, and the factory given to
 * ReadCatalogue picks the record type, so both catalogues are read by the same rules. A
 * JsonReadError passes up through the helpers to the caller, except in IsValidCatalogue, which
 * turns it into false. Reading does not judge whether a level can be played: that is left to
 * IsPlayable, which both list filters apply afterwards.
 */
#include "game/content/LevelCatalogue.h"

#include "engine/io/JsonDocument.h"
#include "engine/io/JsonObjectReader.h"
#include "game/content/LevelInfo.h"
#include "game/content/PreLevelInfo.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>

namespace {

LevelCoord ReadCoord(const JsonObjectReader &point) {
    LevelCoord coord;
    coord.X = point.RequiredDouble("x");
    coord.Y = point.RequiredDouble("y");
    return coord;
}

LevelStandard ReadStandard(const JsonObjectReader &standard) {
    LevelStandard thresholds;
    thresholds.MaxHints = standard.RequiredFloat("max_hints");
    thresholds.MaxMistakes = standard.RequiredFloat("max_mistakes");
    thresholds.MaxSeconds = standard.RequiredFloat("max_seconds");
    return thresholds;
}

LevelDiffs ReadDiff(const JsonObjectReader &difference) {
    LevelDiffs diff;
    diff.Center = ReadCoord(difference.RequiredObject("center"));
    difference.ForEachRequiredObject(
        "dots", [&diff](const JsonObjectReader &dot) { diff.Dots.push_back(ReadCoord(dot)); });
    return diff;
}

// Appends to DiffsArray, so level must be a fresh record, as make_record supplies. average_time
// may be absent and then reads as 0; the other keys are required.
void ReadLevel(const JsonObjectReader &object, AbstractLevelInfo &level) {
    level.Id = object.RequiredInt32("id");
    level.Level = object.RequiredInt32("level");
    level.UpperImageURL = object.RequiredString("upper_image_url");
    level.LowerImageURL = object.RequiredString("lower_image_url");
    level.PreviewImageURL = object.RequiredString("preview_image_url");
    level.GoldStandard = ReadStandard(object.RequiredObject("gold_standard"));
    level.SilverStandard = ReadStandard(object.RequiredObject("silver_standard"));
    object.ForEachRequiredObject("diffs_arr", [&level](const JsonObjectReader &difference) {
        level.DiffsArray.push_back(ReadDiff(difference));
    });
    level.AvaregeTime = object.OptionalDouble("average_time", 0.0);
}

LevelList ReadCatalogue(std::string_view text,
                        const std::function<std::shared_ptr<AbstractLevelInfo>()> &make_record) {
    JsonDocument document = JsonDocument::Parse(text);
    // A local list, so an exception halfway through the array discards the records already read.
    LevelList levels;
    JsonObjectReader::ForEachObjectOf(document.Root(), [&](const JsonObjectReader &object) {
        std::shared_ptr<AbstractLevelInfo> level = make_record();
        ReadLevel(object, *level);
        levels.push_back(std::move(level));
    });
    return levels;
}

} // namespace

LevelList LevelCatalogue::ReadLevelInfos(std::string_view text) {
    return ReadCatalogue(text, [] { return std::make_shared<LevelInfo>(); });
}

LevelList LevelCatalogue::ReadPreLevelInfos(std::string_view text) {
    return ReadCatalogue(text, [] { return std::make_shared<PreLevelInfo>(); });
}

// Does the whole reading and drops the result, so it is exactly as strict as ReadLevelInfos. A
// catalogue with unplayable levels still counts as valid.
bool LevelCatalogue::IsValidCatalogue(std::string_view text) {
    try {
        ReadLevelInfos(text);
        return true;
    } catch (const JsonReadError &) {
        return false;
    }
}

namespace {

// With a side of 4096, HALF is 2048: the point (-2048, -4096) passes as a corner of the frame,
// while (0, 1) fails because it lies above the top edge.
bool InOutlineFrame(const LevelCoord &dot) {
    constexpr double HALF = LevelCatalogue::OUTLINE_FRAME_SIDE / 2;
    return std::isfinite(dot.X) && std::isfinite(dot.Y) && dot.X >= -HALF && dot.X <= HALF &&
           dot.Y >= -LevelCatalogue::OUTLINE_FRAME_SIDE && dot.Y <= 0;
}

// The outline's box is measured in float, as the game scene builds the tap area from the points
// narrowed to float.
bool SpansAnArea(const std::vector<LevelCoord> &dots) {
    // front() needs at least one point, which IsTappableOutline ensures by checking the count
    // first.
    float min_x = static_cast<float>(dots.front().X);
    float min_y = static_cast<float>(dots.front().Y);
    float max_x = min_x;
    float max_y = min_y;
    for (const LevelCoord &dot : dots) {
        min_x = std::min(min_x, static_cast<float>(dot.X));
        max_x = std::max(max_x, static_cast<float>(dot.X));
        min_y = std::min(min_y, static_cast<float>(dot.Y));
        max_y = std::max(max_y, static_cast<float>(dot.Y));
    }
    // Both sides must differ after narrowing: x values 1000 and 1000.00001 become the same float,
    // so an outline no wider than that fails.
    return max_x > min_x && max_y > min_y;
}

// The limit applies to both signs: with 1e6, -3 passes and 1000001 does not.
bool InRange(double value, double limit) {
    return std::fabs(value) <= limit; // false for not-a-number
}

// Thresholds and the players' average within their ranges, so no arithmetic on them overflows.
bool HasSaneFigures(const AbstractLevelInfo &level) {
    auto sane = [](const LevelStandard &standard) {
        return InRange(standard.MaxHints, LevelCatalogue::MAX_COUNT) &&
               InRange(standard.MaxMistakes, LevelCatalogue::MAX_COUNT) &&
               InRange(standard.MaxSeconds, LevelCatalogue::MAX_SECONDS);
    };
    return sane(level.GoldStandard) && sane(level.SilverStandard) &&
           InRange(level.AvaregeTime, LevelCatalogue::MAX_SECONDS);
}

// The order of the tests matters: the count comes first, so an overlong outline is refused without
// walking its points, and the frame test precedes SpansAnArea, which may then narrow finite,
// bounded values to float.
bool IsTappableOutline(const LevelDiffs &diff) {
    return diff.Dots.size() >= LevelCatalogue::MIN_OUTLINE_POINTS &&
           diff.Dots.size() <= LevelCatalogue::MAX_OUTLINE_POINTS &&
           std::all_of(diff.Dots.begin(), diff.Dots.end(), InOutlineFrame) &&
           SpansAnArea(diff.Dots);
}

} // namespace

bool LevelCatalogue::IsPlayable(const AbstractLevelInfo &level) {
    // The exact count also refuses an empty DiffsArray, for which all_of alone would be true.
    return level.DiffsArray.size() == PLAYABLE_DIFFERENCES &&
           std::all_of(level.DiffsArray.begin(), level.DiffsArray.end(), IsTappableOutline) &&
           HasSaneFigures(level);
}

LevelList LevelCatalogue::PlayableOnly(LevelList levels) {
    // Null entries are dropped too, so code that walks the result may dereference its records.
    std::erase_if(levels, [](const std::shared_ptr<AbstractLevelInfo> &level) {
        return !level || !IsPlayable(*level);
    });
    return levels;
}

LevelList LevelCatalogue::ListableOnly(LevelList levels, const LevelList &listed) {
    std::unordered_set<std::int32_t> ids;
    // Unlike `levels`, `listed` is dereferenced unchecked, so it must hold no null records.
    for (const std::shared_ptr<AbstractLevelInfo> &level : listed) {
        ids.insert(level->Id);
    }
    // Unplayable levels go before Ids are compared, so they cannot claim an Id. With Id 2 listed
    // and levels 2, 3 (unplayable), 3 and 4, the result is the playable 3, then 4.
    levels = PlayableOnly(std::move(levels));
    std::erase_if(levels, [&ids](const std::shared_ptr<AbstractLevelInfo> &level) {
        return !ids.insert(level->Id).second;
    });
    return levels;
}
