// IoResult: the outcome of a file operation that can fail for ordinary reasons (disk full,
// read-only folder, missing file). Carries a message naming the path and the cause.
// Thread: a plain value, usable anywhere.
#pragma once

#include <string>
#include <utility>

struct IoResult {
    bool ok = false;
    std::string error; // empty when ok

    // A successful outcome.
    static IoResult Success() { return IoResult{true, {}}; }
    // A failed outcome with its message.
    static IoResult Failure(std::string message) { return IoResult{false, std::move(message)}; }
    // True when the operation succeeded.
    explicit operator bool() const { return ok; }
};
