/*
 * Sends each line to the installed sink or, without one, to stderr, with one mutex guarding both
 * the sink and the output.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex log_mutex;
std::function<void(LogLevel, const std::string &)> log_sink;

void Write(LogLevel level, const std::string &line) {
    std::lock_guard lock(log_mutex);
    if (log_sink) {
        // Runs with log_mutex held, so a sink must not log or call SetSink: the mutex is not
        // recursive.
        log_sink(level, line);
        return;
    }
    std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "error: " : "", line.c_str());
}
} // namespace

namespace Log {
void Debug(const std::string &line) {
    Write(LogLevel::Debug, line);
}
void Error(const std::string &line) {
    Write(LogLevel::Error, line);
}
void SetSink(std::function<void(LogLevel, const std::string &)> sink) {
    std::lock_guard lock(log_mutex);
    log_sink = std::move(sink);
}
} // namespace Log
