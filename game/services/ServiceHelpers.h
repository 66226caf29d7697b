// RaiseOnHub: raises an event of the live hub by its raise method; nothing without a hub.
// Thread: main thread only.
#pragma once

#include "game/core/GameEvents.h"

inline void RaiseOnHub(void (GameEvents::*raise)()) {
    if (GameEvents *hub = GameEvents::current.Get()) {
        (hub->*raise)();
    }
}
