/*
 * Reads whole files and replaces them through a temporary file. Write runs in a strict order:
 * create, write, fsync, close, rename, then sync the folder; a failure before the rename completes
 * leaves the target untouched. Both directions retry calls interrupted by a signal and report
 * other errors with the path and the system's message.
 */
#include "engine/io/AtomicFile.h"

#include "engine/io/TemporaryFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string Describe(const std::string &what, const fs::path &path, int err) {
    return what + " " + path.string() + ": " + std::strerror(err);
}

// One write call may take fewer bytes than asked, so the loop advances by what was taken until
// nothing is left.
bool WriteAll(int fd, std::string_view content, int &err) {
    const char *data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void SyncDirectory(const fs::path &dir) {
    // Makes the rename itself durable; failure here leaves a correct file, so it is not an error.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

IoResult AtomicFile::Write(const fs::path &path, std::string_view content) {
    const fs::path temp = TemporaryFiles::NameFor(path, TemporaryFiles::WRITE_SUFFIX);
    // O_EXCL makes the open fail if the temporary name already exists, so another file's content
    // is never overwritten here.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return IoResult::Failure(Describe("cannot create", temp, errno));

    int err = 0;
    bool ok = WriteAll(fd, content, err);
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete content.
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    // The file is closed even after an earlier failure, but the first error is the one kept for
    // the message.
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return IoResult::Failure(Describe("cannot write", path, err));
    }
    SyncDirectory(path.parent_path());
    return IoResult::Success();
}

// An empty file gives an empty string, which differs from the nullopt of a failure.
std::optional<std::string> AtomicFile::Read(const fs::path &path, std::string *error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = Describe("cannot open", path, errno);
        return std::nullopt;
    }
    std::string content;
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (error)
                *error = Describe("cannot read", path, errno);
            ::close(fd);
            return std::nullopt;
        }
        content.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

bool AtomicFile::Exists(const fs::path &path) {
    std::error_code ec;
    // The error_code form gives false on a failed lookup where the other form would throw.
    return fs::is_regular_file(path, ec);
}
