/*
 * Resolves the data and resources folders, each from an override or else a default worked out on
 * every call. One mutex guards both overrides, and the getters return copies, so a caller's path
 * is unaffected by a later change. The path helpers join names without touching the disk; the
 * folders are created separately.
 */
#include "engine/io/DataDirectories.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// Not recursive: the default lookups run while it is held, so they must not call the public
// getters or setters.
std::mutex dirs_mutex;
fs::path data_override;
fs::path resources_override;

fs::path DefaultDataDirectory() {
    // A variable that is set but empty counts as unset, here and for HOME.
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "glimmerfold";
    if (const char *home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "glimmerfold";
    std::error_code ec;
    return fs::temp_directory_path(ec) / "glimmerfold";
}

fs::path ExecutableDirectory() {
    // Only desktop Linux exposes the running binary this way; elsewhere the app sets the folder.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty())
        return exe.parent_path();
    // Reached when the link cannot be read; resources are then looked for under the working
    // directory.
    return fs::current_path(ec);
}
} // namespace

fs::path DataDirectories::DataDirectory() {
    std::lock_guard lock(dirs_mutex);
    return data_override.empty() ? DefaultDataDirectory() : data_override;
}

void DataDirectories::SetDataDirectory(const fs::path &dir) {
    std::lock_guard lock(dirs_mutex);
    data_override = dir;
}

fs::path DataDirectories::ResourcesDirectory() {
    std::lock_guard lock(dirs_mutex);
    return resources_override.empty() ? ExecutableDirectory() / "assets" : resources_override;
}

void DataDirectories::SetResourcesDirectory(const fs::path &dir) {
    std::lock_guard lock(dirs_mutex);
    resources_override = dir;
}

IoResult DataDirectories::CreateDirectories(const fs::path &dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Success depends on the folder being there afterwards, not on ec, so an already existing one
    // passes.
    if (fs::is_directory(dir))
        return IoResult::Success();
    return IoResult::Failure("cannot create directory " + dir.string() + ": " +
                             (ec ? ec.message() : std::string("a file is in the way")));
}

IoResult DataDirectories::EnsureDataDirectory() {
    return CreateDirectories(DataDirectory());
}

fs::path DataDirectories::InData(std::string_view relative) {
    // The argument must not start with a slash: joining an absolute path drops the data directory.
    return DataDirectory() / fs::path(relative);
}

fs::path DataDirectories::InResources(std::string_view relative) {
    return ResourcesDirectory() / fs::path(relative);
}
