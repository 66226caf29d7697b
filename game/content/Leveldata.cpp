/*
 * Turns catalogue text into plain structs by descending from level to diff to dot, each helper
 * taking a reader for one JSON object and returning a filled value. Read drives ReadLevel, which
 * hands the nested parts to ReadStandard, ReadString and ReadDiff. The helpers share no state and
 * catch nothing, so an error at any depth ends the whole reading and no partial list comes back.
 */
#include "game/content/Leveldata.h"

#include "engine/io/JsonDocument.h"
#include "engine/io/JsonObjectReader.h"

namespace {

template <class Point> Point ReadPoint(const JsonObjectReader &object) {
    Point point;
    point.x = object.OptionalFloat("x", 0.0f);
    point.y = object.OptionalFloat("y", 0.0f);
    return point;
}

// Gold and silver are distinct types with the same field names, hence the template. An object that
// is present but empty gives a standard of zeros, which differs from the nullopt of an absent one.
template <class Standard>
std::optional<Standard> ReadStandard(const JsonObjectReader &level, std::string_view key) {
    std::optional<JsonObjectReader> object = level.OptionalObject(key);
    if (!object) {
        return std::nullopt;
    }
    Standard standard;
    standard.max_hints = object->OptionalInt32("max_hints", 0);
    standard.max_mistakes = object->OptionalInt32("max_mistakes", 0);
    standard.max_seconds = object->OptionalFloat("max_seconds", 0.0f);
    return standard;
}

std::optional<std::string> ReadString(const JsonObjectReader &level, std::string_view key) {
    std::optional<simdjson::dom::element> value = level.Find(key);
    // Tested first because the "" fallback below could not tell a missing key from an empty
    // string.
    if (!value || value->is_null()) {
        return std::nullopt;
    }
    return level.OptionalString(key, "");
}

Leveldata::DiffsArr ReadDiff(const JsonObjectReader &object) {
    Leveldata::DiffsArr diff;
    if (std::optional<JsonObjectReader> center = object.OptionalObject("center")) {
        diff.center = ReadPoint<Leveldata::Center>(*center);
    }
    std::optional<simdjson::dom::element> dots = object.Find("dots");
    if (dots && !dots->is_null()) {
        // Created before the loop, so "dots": [] gives an empty list while a missing or null key
        // leaves nullopt.
        diff.dots.emplace();
        for (const JsonObjectReader &dot : object.OptionalObjectArray("dots")) {
            diff.dots->push_back(ReadPoint<Leveldata::Dot>(dot));
        }
    }
    return diff;
}

Leveldata::Level ReadLevel(const JsonObjectReader &object) {
    Leveldata::Level level;
    level.id = object.OptionalInt64("id", 0);
    level.level = object.OptionalInt32("level", 0);
    level.upper_image_url = ReadString(object, "upper_image_url");
    level.lower_image_url = ReadString(object, "lower_image_url");
    level.preview_image_url = ReadString(object, "preview_image_url");
    level.gold_standard = ReadStandard<Leveldata::GoldStandard>(object, "gold_standard");
    level.silver_standard = ReadStandard<Leveldata::SilverStandard>(object, "silver_standard");
    std::optional<simdjson::dom::element> diffs = object.Find("diffs_arr");
    if (diffs && !diffs->is_null()) {
        level.diffs_arr.emplace();
        for (const JsonObjectReader &diff : object.OptionalObjectArray("diffs_arr")) {
            level.diffs_arr->push_back(ReadDiff(diff));
        }
    }
    return level;
}

} // namespace

std::vector<Leveldata::Level> Leveldata::Read(std::string_view text) {
    // Held in a local for the whole loop, as simdjson elements are views into the parsed document.
    JsonDocument document = JsonDocument::Parse(text);
    std::vector<Level> levels;
    for (const JsonObjectReader &object : JsonObjectReader::ObjectsOf(document.Root())) {
        levels.push_back(ReadLevel(object));
    }
    return levels;
}
