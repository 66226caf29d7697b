// DataDirectories: where the app keeps its private data (saves, downloads, preferences) and
// where its built-in read-only resources live. Both are process-wide settings made by the app
// at start-up (--data-dir, --assets-dir); until then they hold the platform defaults.
// Thread: set on the main thread before other threads start; read from any thread afterwards.
#pragma once

#include "engine/io/IoResult.h"

#include <filesystem>
#include <string_view>

class DataDirectories {
public:
    // The private data directory: the override if one was set, else $XDG_DATA_HOME/glimmerfold,
    // else ~/.local/share/glimmerfold (a folder under the temp dir when HOME is unset too).
    static std::filesystem::path DataDirectory();
    // Overrides the private data directory (--data-dir); an empty path restores the default.
    static void SetDataDirectory(const std::filesystem::path &dir);

    // The built-in resources directory: the override if one was set, else "assets" next to the
    // running binary (or under the current directory when the binary's folder is unknown).
    static std::filesystem::path ResourcesDirectory();
    // Overrides the built-in resources directory (--assets-dir); empty restores the default.
    static void SetResourcesDirectory(const std::filesystem::path &dir);

    // Creates dir and any missing parents; an existing directory is success.
    static IoResult CreateDirectories(const std::filesystem::path &dir);
    // Creates the private data directory if needed and returns whether it exists now.
    static IoResult EnsureDataDirectory();
    // The path of a file or folder inside the data directory ("Levels/3/CurrentData.json").
    static std::filesystem::path InData(std::string_view relative);
    // The path of a built-in resource ("pre_levels/3/upper_image").
    static std::filesystem::path InResources(std::string_view relative);
};
