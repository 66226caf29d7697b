// XvfbServer: a private X server (Xvfb) for tests that open a real window. It picks a free
// display number itself (-displayfd) and is stopped when the object goes away. Where Xvfb is
// missing or cannot start, IsRunning() is false and Error() says why. Thread: the test's thread.
#pragma once

#include <string>

class XvfbServer {
public:
    // Starts Xvfb with one screen of `width` x `height` pixels, 24-bit colour.
    XvfbServer(int width, int height);
    ~XvfbServer();
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    bool IsRunning() const { return pid_ > 0 && !display_.empty(); }
    // ":N", for DISPLAY.
    const std::string &Display() const { return display_; }
    const std::string &Error() const { return error_; }

private:
    int pid_ = -1;
    std::string display_;
    std::string error_;
};
