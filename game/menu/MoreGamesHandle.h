// MoreGamesHandle: the two logos of the maker's other games. A tap reports the logo and then
// hands the store address (bound by the scene) to the system. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"

#include <string>

class MoreGamesHandle : public Behaviour {
public:
    void ClickOnBorrik(const std::string &url);
    void ClickOnTessaly(const std::string &url);

private:
    void ReportAndOpen(int code, const std::string &url);
};
