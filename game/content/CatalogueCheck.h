// CatalogueCheck: `glimmerfold --check-catalogue FILE_OR_URL [--pictures]`, the diagnostics
// panel's check for catalogue authors, without a window. It prints the panel's total, validity
// and count lines (one validity entry per line), then the strict reading's verdict, and with
// pictures one fairness line per level: its three pictures are downloaded into a temporary
// folder (named by the level's place in the catalogue, never by anything in it) that is removed
// afterwards, decoded, and judged by LevelFairness. Passes only when the strict reading holds,
// every picture URL answers and, with pictures, every level is fair.
// Thread: the main thread (it binds the main-thread dispatcher and pumps it itself).
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

class CatalogueCheck {
public:
    // Longest a catalogue or picture transfer may take. Sizes are the game's own bounds: the
    // catalogue's (LevelsReader), a picture file's (LevelsResourceDownloader) and a picture's
    // sides (DisplayerUtils).
    static constexpr int TRANSFER_TIMEOUT_SECONDS = 60;

    // The text of a catalogue file, or of an http(s) URL fetched with GET; nothing and `error`
    // set when it cannot be had.
    static std::optional<std::string> ReadSource(const std::string &file_or_url,
                                                 std::string &error);
    // Runs the whole check, writing its lines to out; returns the exit code: 0 when the
    // catalogue passes, 1 when it does not.
    static int Run(const std::string &file_or_url, bool pictures, std::ostream &out);
};
