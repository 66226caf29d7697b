#include "tests/support/ServerScript.h"

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadLine(int fd) {
    std::string line;
    pollfd wait{fd, POLLIN, 0};
    while (poll(&wait, 1, 15000) > 0) {
        char c;
        if (read(fd, &c, 1) != 1 || c == '\n') {
            break;
        }
        line += c;
    }
    return line;
}

} // namespace

ServerScript::ServerScript(const std::filesystem::path &script,
                           const std::vector<std::string> &args) {
    std::vector<std::string> words{script.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) {
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // A group of its own, so a script that hangs can be stopped with all it started.
        setpgid(0, 0);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    url_ = ReadLine(out[0]);
    close(out[0]);
}

int ServerScript::Stop() {
    if (pid_ <= 0) {
        return status_;
    }
    kill(pid_, SIGTERM);
    int status = 0;
    // A script that does not end within ten seconds of the signal is killed and counts as failed.
    pid_t ended = 0;
    for (int tries = 0; tries < 200 && ended == 0; ++tries) {
        ended = waitpid(pid_, &status, WNOHANG);
        if (ended == 0) {
            usleep(50000);
        }
    }
    if (ended == 0) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        status = -1;
    }
    pid_ = -1;
    status_ = ended != 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
}
