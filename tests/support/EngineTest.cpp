#include "tests/support/EngineTest.h"

EngineTest::EngineTest() {
    engine.GetClock().SetFixedStep(FRAME);
    Log::SetSink([this](LogLevel level, const std::string &line) {
        log_lines_.push_back((level == LogLevel::Error ? "error: " : "") + line);
    });
}

EngineTest::~EngineTest() {
    Log::SetSink({});
}

int EngineTest::CountLogLinesContaining(const std::string &text) const {
    int count = 0;
    for (const auto &line : log_lines_) {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}
