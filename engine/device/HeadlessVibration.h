// HeadlessVibration: vibrates nothing and records every call, in order, so tests can count them.
// Thread: main thread only.
#pragma once

#include "engine/device/Vibration.h"

#include <string>
#include <vector>

class HeadlessVibration : public Vibration {
public:
    void Initialise() override { calls_.push_back("Initialise"); }
    void Peek() override { calls_.push_back("Peek"); }
    void Nope() override { calls_.push_back("Nope"); }
    void Cancel() override { calls_.push_back("Cancel"); }
    void Vibrate(int milliseconds) override {
        calls_.push_back("Vibrate " + std::to_string(milliseconds));
    }

    // "Initialise", "Peek", "Nope", "Cancel" or "Vibrate <ms>" per call.
    const std::vector<std::string> &Calls() const { return calls_; }
    int Count(const std::string &call) const;
    void Clear() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};
