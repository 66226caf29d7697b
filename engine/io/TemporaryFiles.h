// TemporaryFiles: the stand-in a file is written under until it is complete (".NAME.tmp.PID.N"
// for an atomic write, ".NAME.part.PID.N" for a transfer): hidden, unique per process and call,
// and in the target's folder so the final rename is atomic. A process killed between write and
// rename leaves its stand-in behind; RemoveStray sweeps those at the next start.
// Thread: any.
#pragma once

#include <filesystem>
#include <string_view>

class TemporaryFiles {
public:
    static constexpr std::string_view WRITE_SUFFIX = "tmp";     // atomic writes
    static constexpr std::string_view TRANSFER_SUFFIX = "part"; // transfers

    // A fresh stand-in for target, named for its purpose (WRITE_SUFFIX or TRANSFER_SUFFIX).
    static std::filesystem::path NameFor(const std::filesystem::path &target,
                                         std::string_view purpose);
    // True when file is named like a stand-in of either purpose.
    static bool IsTemporary(const std::filesystem::path &file);
    // Removes every stand-in in folder and its subfolders, except this process's own; returns
    // how many went. Errors (a folder that vanishes, a read-only disk) are skipped.
    static int RemoveStray(const std::filesystem::path &folder);
};
