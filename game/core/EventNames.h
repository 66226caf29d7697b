// Visits every event of the hub with its name, in declaration order (used to log raised events
// and by tests that record them).
#pragma once

#include "game/core/GameEvents.h"

#include <functional>

void ForEachHubEvent(GameEvents &hub, const std::function<void(const char *, GameEvent &)> &visit);
