/*
 * Converts between local date-times and a fixed-width text, and keeps one such text in a file.
 * Reading goes from the file through decoding and its first line to Parse; a missing file or a
 * text that does not parse ends at NeverUpdated, so callers see a very old time instead of an
 * error. Writing goes from CurrentLocalTime through Format to an atomic replacement. Parse must
 * accept whatever Format writes, so a change of pattern needs both.
 */
#include "game/content/TimeUpdater.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectories.h"
#include "engine/io/TextDecoder.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

// Reads exactly `digits` decimal digits at text[at]; advances at.
std::optional<int> ReadNumber(std::string_view text, size_t &at, size_t digits) {
    if (at + digits > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (size_t i = 0; i < digits; ++i) {
        char c = text[at + i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    // Advanced only on success, so a failed read leaves the position where it was.
    at += digits;
    return value;
}

bool ReadChar(std::string_view text, size_t &at, char expected) {
    if (at >= text.size() || text[at] != expected) {
        return false;
    }
    ++at;
    return true;
}

// The result is a view into the caller's text and must not outlive it. For " ab\r\n" first is 1
// and the last kept index 2, which gives a length of 2.
std::string_view Trimmed(std::string_view text) {
    const char *blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

TimeUpdater::TimeUpdater(std::string filename) : FileName(std::move(filename)) {}

TimeUpdater::LocalTime TimeUpdater::NeverUpdated() {
    return std::chrono::local_days{std::chrono::year{1970} / 1 / 1};
}

TimeUpdater::LocalTime TimeUpdater::CurrentLocalTime() {
    if (current_time) {
        return current_time();
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        // Without a local conversion the system clock's count is used as if it were local time.
        return LocalTime{std::chrono::seconds{now}};
    }
    using namespace std::chrono;
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024.
    local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

std::string TimeUpdater::Format(LocalTime time) {
    using namespace std::chrono;
    // floor rounds towards the past, so the remainder is a time of day from 00:00:00 to 23:59:59
    // even before 1970; one second before 1970 becomes 31 December 1969, 23:59:59.
    local_days day = floor<days>(time);
    year_month_day date{day};
    hh_mm_ss<seconds> clock{time - day};
    char text[32];
    // Zero padding gives the fixed widths Parse asks for: 5 March 2024, 7:08:09 becomes
    // "03/05/2024 07:08:09".
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d",
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<TimeUpdater::LocalTime> TimeUpdater::Parse(std::string_view text) {
    text = Trimmed(text);
    size_t at = 0;
    auto month = ReadNumber(text, at, 2);
    if (!month || !ReadChar(text, at, '/')) {
        return std::nullopt;
    }
    auto day = ReadNumber(text, at, 2);
    if (!day || !ReadChar(text, at, '/')) {
        return std::nullopt;
    }
    auto year = ReadNumber(text, at, 4);
    if (!year || !ReadChar(text, at, ' ')) {
        return std::nullopt;
    }
    auto hour = ReadNumber(text, at, 2);
    if (!hour || !ReadChar(text, at, ':')) {
        return std::nullopt;
    }
    auto minute = ReadNumber(text, at, 2);
    if (!minute || !ReadChar(text, at, ':')) {
        return std::nullopt;
    }
    auto second = ReadNumber(text, at, 2);
    // Requiring the end of the text refuses anything after the seconds, such as " PM".
    if (!second || at != text.size() || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    using namespace std::chrono;
    // The local variable `year` hides the chrono type, hence the full name. ok() must come before
    // the conversion to days, which would turn 02/30/2024 into 1 March.
    year_month_day date{std::chrono::year{*year} / *month / *day};
    if (!date.ok()) {
        return std::nullopt;
    }
    return local_days{date} + hours{*hour} + minutes{*minute} + seconds{*second};
}

TimeUpdater::LocalTime TimeUpdater::ReadLast() const {
    std::optional<std::string> content = AtomicFile::Read(FileName);
    if (!content) {
        return NeverUpdated();
    }
    std::string text = TextDecoder::DecodeToUtf8(*content);
    // Without a line end, find gives npos and substr takes the whole text. A carriage return left
    // at the end is trimmed by Parse.
    std::string_view first_line = std::string_view(text).substr(0, text.find('\n'));
    return Parse(first_line).value_or(NeverUpdated());
}

void TimeUpdater::UpdateToCurrent() const {
    // The folder is created first because the file cannot be written into one that does not exist.
    DataDirectories::CreateDirectories(std::filesystem::path(FileName).parent_path());
    IoResult written = AtomicFile::Write(FileName, Format(CurrentLocalTime()));
    if (!written) {
        throw std::runtime_error(written.error);
    }
}
