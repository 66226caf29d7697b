// LevelsUpdater: the daily catalogue update. The local copy levels.json is returned while its
// timestamp (lastUpdate.txt) is under 1440 minutes old; otherwise the catalogue is fetched. Only a
// received text that reads as a catalogue is stored and timestamped; a failed fetch or a body
// that is not a catalogue (a captive portal's page, an empty or cut body) leaves both files as
// they were and returns the local copy, so offline players keep their levels and the next start
// tries again. Both files are replaced atomically. Thread: main thread; the fetch runs on the
// network thread and resumes here.
#pragma once

#include "engine/net/Task.h"
#include "game/content/TimeUpdater.h"

#include <optional>
#include <string>

class LevelsUpdater {
public:
    static constexpr const char *LastUpdateFileName = "lastUpdate.txt";
    static constexpr const char *LevelsFileName = "levels.json";
    static constexpr std::int32_t UpdateRequiredDeltaMinutes = 1440;

    // Works on the two files directly in the data directory.
    LevelsUpdater();

    const TimeUpdater lastUpdateTimeUpdater;

    // The catalogue text for this start, or nothing when none could be had. Never fails.
    Task<std::optional<std::string>> Update();
    // True when the current local time is at least 1440 minutes after lastUpdateTime.
    bool ShouldUpdateLevels(TimeUpdater::LocalTime lastUpdateTime) const;
    // The catalogue text from the content server; fails with HttpError.
    Task<std::string> ReadLevelsFromServer();
    // Replaces levels.json with levels (UTF-8, no byte-order mark); throws std::runtime_error.
    void WriteLevelsToFile(const std::string &levels);
    // The whole text of levels.json; throws std::runtime_error when it is missing or unreadable.
    std::string ReadLevelsFromFile();
    // The time of the last stored download (1970 when none).
    TimeUpdater::LocalTime ReadLastUpdateTime();
    // Records the current local time as the time of the last stored download.
    void WriteLastUpdateTime();

private:
    // The local copy, or nothing when there is none that can be read.
    std::optional<std::string> LocalCopy();
};
