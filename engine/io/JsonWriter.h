// JsonWriter: writes small records (saved level state, caches) as compact JSON with
// nlohmann::ordered_json, so keys come out in the order they were added.
// Thread: pure functions, any thread; WriteFile like AtomicFile::Write.
#pragma once

#include "engine/io/IoResult.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

class JsonWriter {
public:
    // The compact text of record; invalid UTF-8 in strings is replaced, never thrown.
    static std::string Dump(const nlohmann::ordered_json &record);
    // A float as the double of its shortest decimal form, so 0.1f is written 0.1, not
    // 0.10000000149011612.
    static double FloatValue(float value);
    // Dumps record into path as an atomic replace.
    static IoResult WriteFile(const std::filesystem::path &path,
                              const nlohmann::ordered_json &record);
};
