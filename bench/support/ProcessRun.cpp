/*
 * Starts a child program with its standard input and output on pipes and measures the time until
 * one exact line comes out. MsUntilOutputLine makes the pipes, Spawn starts the child on them, and
 * ReadUntilLine assembles the output into lines until the match, the end of output or the
 * deadline. The parent closes its copies of the child's pipe ends straight after the spawn,
 * because end of output is seen only once no writer is left. Every path that started a child also
 * reaps it.
 */
#include "bench/support/ProcessRun.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Returns the child's pid, or -1 when it could not be started. The dup2 copies on descriptors 0
// and 1 survive the exec, while the close-on-exec originals do not. argv[0] is used as a path,
// with no PATH search.
pid_t Spawn(const std::vector<std::string> &argv, int stdin_read, int stdout_write) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, stdin_read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, stdout_write, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> args;
    for (const std::string &arg : argv) {
        args.push_back(const_cast<char *>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Reads `out` until a whole line equal to `line` arrived; false on end of output or the deadline.
bool ReadUntilLine(int out, const std::string &line, Clock::time_point deadline) {
    // Holds the bytes after the last complete line, since a read can end anywhere: "rea" followed
    // by "dy\n" still matches "ready".
    std::string pending;
    char buffer[4096];
    while (Clock::now() < deadline) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{out, POLLIN, 0};
        // The cast drops fractions of a millisecond, so with 0.4 ms left the timeout would be 0
        // and the loop would spin; the extra 1 makes it sleep. A timeout goes back to the deadline
        // test.
        if (poll(&ready, 1, static_cast<int>(left.count()) + 1) <= 0) {
            continue;
        }
        ssize_t got = read(out, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            // The length test makes it a whole-line match: "ready!" ends at 6, not 5, so it does
            // not count as "ready".
            if (pending.compare(0, end, line) == 0 && end == line.size()) {
                return true;
            }
            pending.erase(0, end + 1);
        }
    }
    return false;
}

} // namespace

double MsUntilOutputLine(const std::vector<std::string> &argv, const std::string &input,
                         const std::string &line, double limit_seconds) {
    int to_child[2], from_child[2];
    // Close-on-exec keeps the child from inheriting the parent's ends. With its own copy of the
    // write end of its input, it would never see that input end.
    if (pipe2(to_child, O_CLOEXEC) != 0) {
        return -1;
    }
    if (pipe2(from_child, O_CLOEXEC) != 0) {
        close(to_child[0]);
        close(to_child[1]);
        return -1;
    }
    auto start = Clock::now();
    pid_t pid = Spawn(argv, to_child[0], from_child[1]);
    close(to_child[0]);
    close(from_child[1]);
    if (pid > 0 && !input.empty()) {
        // The script is a few short lines: far below the pipe's buffer, so this never blocks.
        ssize_t written = write(to_child[1], input.data(), input.size());
        (void)written;
    }
    close(to_child[1]);
    bool seen = pid > 0 && ReadUntilLine(from_child[0], line,
                                         start + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(limit_seconds)));
    // Taken before the kill, the drain and the wait, so the child's shutdown is not in the figure.
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (pid > 0) {
        if (!seen) {
            kill(pid, SIGKILL);
        }
        // Drain the rest, so a process still printing does not block on a full pipe.
        char buffer[4096];
        while (read(from_child[0], buffer, sizeof buffer) > 0) {
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(from_child[0]);
    return seen ? ms : -1;
}

} // namespace bench
