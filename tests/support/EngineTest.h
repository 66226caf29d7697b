// EngineTest: the headless engine fixture. Each test gets a fresh engine on a fixed-step clock
// (1/60 s per frame, no sleeping), with helpers to run frames and seconds and to capture log lines.
#pragma once

#include "engine/log/Log.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

class EngineTest : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    EngineTest();
    ~EngineTest() override;

    void RunFrames(int count) { engine.RunFrames(count); }
    void RunSeconds(double seconds) { engine.RunSeconds(seconds); }
    // Log lines written since the test began (debug and error alike), also those written by
    // worker threads (the SDK stand-ins' completions).
    std::vector<std::string> LogLines() const;
    int CountLogLinesContaining(const std::string &text) const;

    Engine engine;

private:
    mutable std::mutex log_mutex_;
    std::vector<std::string> log_lines_;
};
