/*
 * Starts a private Xvfb process in the constructor and stops it in the destructor. The child gets
 * the write end of a pipe through -displayfd, and the constructor blocks on the read end until a
 * whole line has arrived, which becomes the display name. Every failure path stores a message and
 * leaves the pid at -1, so the destructor signals and reaps only a server that started.
 */
#include "tests/game/app/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {
constexpr int START_TIMEOUT_MS = 15000;
const char *const XVFB_PATHS[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
} // namespace

XvfbServer::XvfbServer(int width, int height) {
    std::string binary;
    for (const char *path : XVFB_PATHS) {
        // The loop does not stop at a match, so /usr/local/bin wins when both are executable.
        if (access(path, X_OK) == 0) {
            binary = path;
        }
    }
    if (binary.empty()) {
        error_ = "Xvfb is not installed (apt-get install xvfb)";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "no pipe for Xvfb";
        return;
    }
    std::string fd_text = std::to_string(fds[1]);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args{binary, "-displayfd", fd_text, "-screen", "0",
                                  screen, "-nolisten",  "tcp",   "-noreset"};
    std::vector<char *> argv;
    for (auto &a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        int null_fd = open("/dev/null", O_WRONLY);
        if (null_fd >= 0) {
            dup2(null_fd, 1);
            dup2(null_fd, 2);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent must drop its write end: otherwise read() would not report end of file when Xvfb
    // dies early.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        error_ = "cannot fork Xvfb";
        return;
    }
    // Xvfb writes its display number, then a newline, once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos) {
        int ready = poll(&p, 1, START_TIMEOUT_MS);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        char chunk[32];
        // A timeout or poll error becomes 0, the same as end of file, and ends the loop.
        ssize_t n = ready > 0 ? read(fds[0], chunk, sizeof chunk) : 0;
        if (n <= 0) {
            break;
        }
        number.append(chunk, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        error_ = "Xvfb did not start (no display number within 15 s)";
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return;
    }
    display_ = ":" + number.substr(0, number.find('\n'));
}

XvfbServer::~XvfbServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}
