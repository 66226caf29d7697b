/*
 * Keeps a level's progress on disk as JSON, with ForEachKey as the single list that both
 * directions walk: Serialize writes each listed field and Parse reads each one into a new record.
 * Load finds the file, parses it and passes the record through Reconcile, so callers get either a
 * consistent state or nothing, whatever went wrong. Save does not reconcile: it checks the id,
 * makes the folder and replaces the file.
 */
#include "game/content/CurrentLevelFile.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectories.h"
#include "engine/io/JsonDocument.h"
#include "engine/io/JsonObjectReader.h"
#include "engine/io/JsonWriter.h"
#include "engine/log/Log.h"
#include "game/content/LevelsResourceDownloader.h"
#include "game/core/Const.h"
#include "game/core/LevelShape.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>

namespace {

// The file's keys, each beside its field, in the file's key order. Writing and reading both walk
// this list, so a key is named once.
template <class Record, class Visit> void ForEachKey(Record &data, Visit &&visit) {
    // These strings are the file format. A respelled key makes the value in existing files count
    // as absent, so the field falls back to its default; for diff_index that is an empty list, and
    // Reconcile then rejects the whole file. Moving a line changes the key order of files written
    // from then on.
    visit("current_diffrences", data.current_diffrences);
    visit("current_hint_use", data.current_hint_use);
    visit("current_mistakes_made", data.current_mistakes_made);
    visit("current_seconds", data.current_seconds);
    visit("isfirst_time", data.isfirst_time);
    visit("diff_index", data.diff_index);
    visit("levelTag", data.levelTag);
    visit("medal_index", data.medal_index);
    visit("current_magglass", data.current_magglass);
}

// Overload resolution prefers this non-template function for a float, so current_seconds goes
// through FloatValue while the other field types use the template below.
nlohmann::ordered_json ToJson(float value) {
    return JsonWriter::FloatValue(value);
}
template <class T> nlohmann::ordered_json ToJson(const T &value) {
    return value;
}

// Every ReadKey passes the field's present value as the fallback for an absent key. Parse
// therefore has to start from a fresh record, or old values would show through.
void ReadKey(const JsonObjectReader &reader, const char *key, std::int32_t &field) {
    field = reader.OptionalInt32(key, field);
}
void ReadKey(const JsonObjectReader &reader, const char *key, float &field) {
    // Narrowing a double beyond the float range is undefined: hold it at the range's edge first.
    constexpr double LARGEST = std::numeric_limits<float>::max();
    field = static_cast<float>(std::clamp(reader.OptionalDouble(key, field), -LARGEST, LARGEST));
}
void ReadKey(const JsonObjectReader &reader, const char *key, bool &field) {
    field = reader.OptionalBool(key, field);
}
void ReadKey(const JsonObjectReader &reader, const char *key, std::vector<bool> &field) {
    field = reader.OptionalBoolArray(key, field);
}
void ReadKey(const JsonObjectReader &reader, const char *key, std::string &field) {
    field = reader.OptionalString(key, field);
}

bool IsLevelStateTag(const std::string &tag) {
    return tag == Const::alllevelstag_CONST || tag == Const::unsolvedlstag_CONST ||
           tag == Const::completestag_CONST;
}

// The folder name comes from the catalogue; only a decimal id may become a path component.
bool IsDecimalId(const std::string &id) {
    // Skips one leading minus sign, and the size test then demands at least one digit: "-12"
    // passes, while "-" has size 1 and start 1 and fails, as does an empty id. The lambda takes
    // unsigned char because isdigit is undefined for negative values.
    size_t start = !id.empty() && id[0] == '-' ? 1 : 0;
    return id.size() > start && std::all_of(id.begin() + static_cast<long>(start), id.end(),
                                            [](unsigned char c) { return std::isdigit(c); });
}

std::filesystem::path LevelsFolder() {
    return DataDirectories::DataDirectory() / LevelsResourceDownloader::LEVELS_RESOURCE_DIRECTORY;
}

} // namespace

std::filesystem::path CurrentLevelFile::PathOf(const std::string &level_id) {
    return LevelsFolder() / level_id / CURRENT_DATA_FILE;
}

bool CurrentLevelFile::CanLoad(const std::string &level_id) {
    // With an error_code, a missing or inaccessible path gives false here instead of an exception.
    std::error_code error;
    if (!std::filesystem::is_directory(LevelsFolder(), error)) {
        return false;
    }
    return std::filesystem::is_regular_file(PathOf(level_id), error);
}

std::optional<CurrentLevelData> CurrentLevelFile::Load(const std::string &level_id) {
    if (!CanLoad(level_id)) {
        return std::nullopt;
    }
    // Parse throws on damaged text; the catch turns that into the same empty result as a missing
    // file.
    try {
        std::optional<std::string> text = AtomicFile::Read(PathOf(level_id));
        if (!text) {
            return std::nullopt;
        }
        return Reconcile(Parse(*text));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<CurrentLevelData> CurrentLevelFile::Reconcile(CurrentLevelData data) {
    constexpr size_t SLOTS = DIFFERENCES_PER_LEVEL;
    // A cell's tag must be a level state; anything else counts as a damaged file.
    if (!IsLevelStateTag(data.levelTag) || data.diff_index.size() != SLOTS) {
        return std::nullopt;
    }
    const auto found = std::count(data.diff_index.begin(), data.diff_index.end(), true);
    const bool won = data.levelTag == Const::completestag_CONST;
    // Refuses a mismatch in either direction: a complete tag with four flags set, or five flags
    // set under another tag.
    if (won != (found == static_cast<long>(SLOTS))) {
        return std::nullopt;
    }
    // This field counts the differences still to be found: with three of five flags set it becomes
    // 5 - 3 = 2, whatever the file said.
    data.current_diffrences = static_cast<std::int32_t>(SLOTS - static_cast<size_t>(found));
    // Out-of-range counters are pulled to the nearest limit and do not reject the file: -3 becomes
    // 0 and 2,000,000 becomes 1,000,000.
    for (std::int32_t *count :
         {&data.current_hint_use, &data.current_mistakes_made, &data.current_magglass}) {
        *count = std::clamp(*count, 0, MAX_COUNT);
    }
    // NaN fails the comparison and becomes 0 too.
    data.current_seconds =
        data.current_seconds >= 0 ? std::min(data.current_seconds, MAX_SECONDS) : 0.0f;
    return data;
}

bool CurrentLevelFile::Save(const std::string &level_id, const CurrentLevelData &data) {
    // Checked before the path is built, so a refused id leaves no folder behind.
    if (!IsDecimalId(level_id)) {
        Log::Error("Level state not saved: level id \"" + level_id + "\" is not a number");
        return false;
    }
    auto folder = LevelsFolder() / level_id;
    if (!DataDirectories::CreateDirectories(folder)) {
        return false; // no folder: the level keeps its older state, if any
    }
    return AtomicFile::Write(folder / CURRENT_DATA_FILE, Serialize(data)).ok;
}

std::string CurrentLevelFile::Serialize(const CurrentLevelData &data) {
    nlohmann::ordered_json record;
    // ordered_json keeps insertion order, which is what carries the order of ForEachKey into the
    // text.
    ForEachKey(data,
               [&record](const char *key, const auto &field) { record[key] = ToJson(field); });
    return JsonWriter::Dump(record);
}

CurrentLevelData CurrentLevelFile::Parse(const std::string &text) {
    JsonDocument document = JsonDocument::Parse(text);
    JsonObjectReader reader(document.Root());
    CurrentLevelData data;
    ForEachKey(data, [&reader](const char *key, auto &field) { ReadKey(reader, key, field); });
    return data;
}
