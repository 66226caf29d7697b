/*
 * Turns JSON records into compact text, replaces files with it and prepares floats so that they
 * print short.
 */
#include "engine/io/JsonWriter.h"

#include "engine/io/AtomicFile.h"

#include <charconv>
#include <cmath>

std::string JsonWriter::Dump(const nlohmann::ordered_json &record) {
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

double JsonWriter::FloatValue(float value) {
    // Infinities and NaN have no digits to shorten.
    if (!std::isfinite(value))
        return value;
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same float.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return value;
    double widened = value;
    std::from_chars(buffer, end, widened);
    return widened;
}

IoResult JsonWriter::WriteFile(const std::filesystem::path &path,
                               const nlohmann::ordered_json &record) {
    return AtomicFile::Write(path, Dump(record));
}
