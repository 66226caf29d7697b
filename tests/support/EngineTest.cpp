/*
 * Steps the engine by a fixed frame and collects log lines in a mutex-guarded list while the
 * fixture lives.
 */
#include "tests/support/EngineTest.h"

EngineTest::EngineTest() {
    engine.GetClock().SetFixedStep(FRAME);
    Log::SetSink([this](LogLevel level, const std::string &line) {
        std::lock_guard lock(log_mutex_);
        log_lines_.push_back((level == LogLevel::Error ? "error: " : "") + line);
    });
}

EngineTest::~EngineTest() {
    // The sink captures this fixture, so it is taken out before the list and mutex are destroyed.
    Log::SetSink({});
}

std::vector<std::string> EngineTest::LogLines() const {
    std::lock_guard lock(log_mutex_);
    return log_lines_;
}

int EngineTest::CountLogLinesContaining(const std::string &text) const {
    int count = 0;
    for (const auto &line : LogLines()) {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}
