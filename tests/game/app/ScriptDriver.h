// ScriptDriver: runs the built glimmerfold binary as a child process with `--script -` and talks
// to it line by line: each sent line returns once the game has answered `done <line>`, so a test
// can read a `dump` before it chooses its next line. `event <Name>` lines are collected in order;
// the game's log (standard error) goes to a file. Thread: the test's thread only.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

class ScriptDriver {
public:
    // Starts `binary` with `args`; `environment` entries ("NAME=value") are added to the
    // test's own environment. Check IsRunning() afterwards.
    ScriptDriver(const std::filesystem::path &binary, const std::vector<std::string> &args,
                 const std::filesystem::path &log_file,
                 const std::vector<std::string> &environment = {});
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver &) = delete;
    ScriptDriver &operator=(const ScriptDriver &) = delete;

    bool IsRunning() const { return pid_ > 0 && !exited_; }
    // Sends one script line and waits (up to `timeout_seconds`) for its acknowledgement.
    // False when the game exited or did not answer in time.
    bool Send(const std::string &line, double timeout_seconds = 60);
    // Sends `dump FILE` and returns the parsed array (an empty array on failure).
    nlohmann::json Dump(const std::filesystem::path &file);
    // Closes the game's input and waits for it to exit; returns its exit code (-1 when it had to
    // be killed or died from a signal).
    int Finish(double timeout_seconds = 30);

    // The `event <Name>` lines so far, as names, in order.
    const std::vector<std::string> &Events() const { return events_; }
    // Every other line the game wrote on standard output.
    const std::vector<std::string> &OtherLines() const { return other_lines_; }

private:
    // Reads one line from the game's standard output; false on end of file or time-out.
    bool ReadLine(std::string &line, double timeout_seconds);

    int pid_ = -1;
    int to_game_ = -1;
    int from_game_ = -1;
    bool exited_ = false;
    std::string buffer_;
    std::vector<std::string> events_;
    std::vector<std::string> other_lines_;
};
