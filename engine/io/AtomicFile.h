// AtomicFile: whole-file reads, and whole-file writes as atomic replaces: the bytes go to a
// temporary file in the same folder, are flushed to the disk, and the temporary file is then
// renamed over the target. A reader sees the old content or the new, never a mix; a failed
// write (disk full, read-only folder) keeps the old file and removes the temporary one.
// Thread: any; two threads must not write the same path at once.
#pragma once

#include "engine/io/IoResult.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class AtomicFile {
public:
    // Replaces path with content (creating it if needed). The folder must exist.
    static IoResult Write(const std::filesystem::path &path, std::string_view content);
    // The whole content of path, or nothing when it is missing or unreadable (error says why).
    static std::optional<std::string> Read(const std::filesystem::path &path,
                                           std::string *error = nullptr);
    // True when path names an existing regular file.
    static bool Exists(const std::filesystem::path &path);
};
