/*
 * Forks a child whose standard input and output are pipes held by the parent, then talks to it
 * over them line by line. Send writes a line and pulls output through ReadLine until the matching
 * `done` line arrives, sorting what comes before it into events_ or other_lines_. ReadLine keeps
 * bytes past the first newline in buffer_ for its next call. Finish closes the input, drains the
 * output and reaps the child; from then on IsRunning() is false and Send refuses.
 */
#include "tests/game/app/ScriptDriver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

extern char **environ;

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

ScriptDriver::ScriptDriver(const std::filesystem::path &binary,
                           const std::vector<std::string> &args,
                           const std::filesystem::path &log_file,
                           const std::vector<std::string> &environment) {
    int in_pipe[2];
    int out_pipe[2];
    // Returning here leaves pid_ at -1, which is how callers learn through IsRunning() that the
    // start failed.
    if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0) {
        return;
    }
    // Build everything the child needs before fork: only async-signal-safe calls after it.
    std::vector<std::string> argv_strings{binary.string()};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    // These pointers refer into argv_strings, which must not change from here until execve; the
    // null entry marks the end of the array.
    std::vector<char *> argv;
    for (auto &a : argv_strings) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    // The given entries replace the test's own ones of the same name.
    auto name_of = [](const std::string &entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env_strings;
    for (char **e = environ; *e; ++e) {
        std::string entry(*e);
        bool replaced = false;
        for (const auto &given : environment) {
            // Whole names are compared: a given "A=1" drops an inherited "A=0" but keeps "AB=0".
            replaced = replaced || name_of(given) == name_of(entry);
        }
        if (!replaced) {
            env_strings.push_back(entry);
        }
    }
    env_strings.insert(env_strings.end(), environment.begin(), environment.end());
    std::vector<char *> envp;
    for (auto &e : env_strings) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string log = log_file.string();

    pid_ = fork();
    if (pid_ == 0) {
        int log_fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in_pipe[0], 0);
        dup2(out_pipe[1], 1);
        if (log_fd >= 0) {
            dup2(log_fd, 2);
        }
        // The child must drop its copy of in_pipe[1], or it would hold its own input open and
        // never see end of file when Finish closes the parent's end.
        close(in_pipe[0]);
        close(in_pipe[1]);
        close(out_pipe[0]);
        close(out_pipe[1]);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails; Finish then reports 127.
        _exit(127);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);
    to_game_ = in_pipe[1];
    from_game_ = out_pipe[0];
    if (pid_ < 0) {
        close(to_game_);
        close(from_game_);
        to_game_ = from_game_ = -1;
    }
    // A game that died must not kill the test with SIGPIPE on the next write.
    signal(SIGPIPE, SIG_IGN);
}

ScriptDriver::~ScriptDriver() {
    if (IsRunning()) {
        // A window keeps the game running after its script ends: ask it to quit first.
        Send("quit", 5);
        Finish(5);
    }
    if (to_game_ >= 0) {
        close(to_game_);
    }
    if (from_game_ >= 0) {
        close(from_game_);
    }
}

bool ScriptDriver::ReadLine(std::string &line, double timeout_seconds) {
    auto start = std::chrono::steady_clock::now();
    while (true) {
        // Buffered lines are served before the time check, so they come back even when no time is
        // left.
        size_t newline = buffer_.find('\n');
        if (newline != std::string::npos) {
            line = buffer_.substr(0, newline);
            buffer_.erase(0, newline + 1);
            return true;
        }
        double left = timeout_seconds - SecondsSince(start);
        if (left <= 0 || from_game_ < 0) {
            return false;
        }
        pollfd p{from_game_, POLLIN, 0};
        // The cast rounds down, so one millisecond is added: 0.0004 s left polls for 1 ms, not 0.
        int ready = poll(&p, 1, static_cast<int>(left * 1000) + 1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        char chunk[4096];
        ssize_t n = read(from_game_, chunk, sizeof chunk);
        if (n <= 0) {
            return false;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

bool ScriptDriver::Send(const std::string &line, double timeout_seconds) {
    if (!IsRunning()) {
        return false;
    }
    std::string out = line + "\n";
    if (write(to_game_, out.data(), out.size()) != static_cast<ssize_t>(out.size())) {
        return false;
    }
    auto start = std::chrono::steady_clock::now();
    std::string answer;
    // Each read gets only the time that remains, so a stream of other lines cannot stretch the
    // total wait.
    while (ReadLine(answer, timeout_seconds - SecondsSince(start))) {
        if (answer == "done " + line) {
            return true;
        }
        if (answer.rfind("event ", 0) == 0) {
            events_.push_back(answer.substr(6));
        } else {
            other_lines_.push_back(answer);
        }
    }
    return false;
}

nlohmann::json ScriptDriver::Dump(const std::filesystem::path &file) {
    if (!Send("dump " + file.string())) {
        return nlohmann::json::array();
    }
    std::ifstream in(file);
    // With exceptions off, a missing or malformed file gives a discarded value, which is not an
    // array and so becomes the empty one.
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    return parsed.is_array() ? parsed : nlohmann::json::array();
}

int ScriptDriver::Finish(double timeout_seconds) {
    if (pid_ <= 0 || exited_) {
        return -1;
    }
    if (to_game_ >= 0) {
        close(to_game_);
        to_game_ = -1;
    }
    auto start = std::chrono::steady_clock::now();
    int status = 0;
    while (true) {
        // Keep reading, so a game still writing never blocks on a full pipe.
        std::string line;
        while (ReadLine(line, 0.01)) {
            if (line.rfind("event ", 0) == 0) {
                events_.push_back(line.substr(6));
            } else {
                other_lines_.push_back(line);
            }
        }
        // WNOHANG returns 0 while the child runs, which lets the loop go on draining output and
        // checking the time.
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            break;
        }
        if (SecondsSince(start) > timeout_seconds) {
            kill(pid_, SIGKILL);
            // This wait may block, since SIGKILL cannot be ignored; it reaps the child so no
            // zombie stays.
            waitpid(pid_, &status, 0);
            exited_ = true;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
