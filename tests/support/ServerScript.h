// ServerScript: a script that starts a server (tools/content-server/serve, scripts/serve-demo) as
// a child process: started with its arguments, its first line of standard output (the server's
// URL) read within 15 seconds, stopped with SIGTERM like a developer's Ctrl-C (and killed when
// it has not ended ten seconds later).
// Thread: the test's thread.
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

class ServerScript {
public:
    ServerScript(const std::filesystem::path &script, const std::vector<std::string> &args);
    ~ServerScript() { Stop(); }
    ServerScript(const ServerScript &) = delete;
    ServerScript &operator=(const ServerScript &) = delete;

    // The URL the script printed once its server answered; empty when it did not start.
    const std::string &Url() const { return url_; }
    // Stops the server; returns the script's exit status (-1 when it died from a signal or had
    // to be killed).
    int Stop();

private:
    pid_t pid_ = -1;
    int status_ = -1;
    std::string url_;
};
