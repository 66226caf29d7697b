/*
 * Lets mkdtemp choose the unique name and create the directory in one step.
 */
#include "tests/support/TempDir.h"

#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <system_error>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glimmerfold-test-XXXXXX");
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("TempDir: mkdtemp failed for " + pattern);
    // mkdtemp has replaced the X characters in place, so pattern now names the real directory.
    path_ = pattern;
}

TempDir::~TempDir() {
    // Filesystem errors land in ec instead of being thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}
