// TimeUpdater: the timestamp file of the catalogue update. It holds one line without a line end,
// the local date and time of the last stored download as MM/dd/yyyy HH:mm:ss (the invariant
// culture's general pattern). A missing, empty or unparsable file reads as 1 January 1970.
// The current time comes from `current_time` when a test sets it, else from the device clock.
// Thread: main thread.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class TimeUpdater {
public:
    using LocalTime = std::chrono::local_seconds;

    // Replaces the device clock (tests); empty means the device's local time.
    static inline std::function<LocalTime()> current_time;

    // The timestamp file at filename.
    explicit TimeUpdater(std::string filename);

    const std::string FileName;

    // The stored time, or 1 January 1970 00:00:00 when there is none that parses.
    LocalTime ReadLast() const;
    // Replaces the file's content with the current local time; throws std::runtime_error when
    // the file cannot be written (the old content then stays).
    void UpdateToCurrent() const;

    // The current local date and time, to the second.
    static LocalTime CurrentLocalTime();
    // time as MM/dd/yyyy HH:mm:ss.
    static std::string Format(LocalTime time);
    // MM/dd/yyyy HH:mm:ss (surrounding blanks allowed) as a time; nothing when it is not a valid
    // date and time in that pattern.
    static std::optional<LocalTime> Parse(std::string_view text);
    // 1 January 1970 00:00:00.
    static LocalTime NeverUpdated();
};
