// TempDir: a fresh, empty temporary directory for one test, removed with everything in it when
// the object goes away.
// Thread: the test's thread.
#pragma once

#include <filesystem>
#include <string_view>

class TempDir {
public:
    // Creates a new directory under the system temp folder.
    TempDir();
    // Removes the directory and its content.
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    // The directory.
    const std::filesystem::path &Path() const { return path_; }
    // A path inside the directory.
    std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

private:
    std::filesystem::path path_;
};
