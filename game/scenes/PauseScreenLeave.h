// PauseScreenLeave: the pause screen's report of its own end. It sits on the pause canvas and
// raises the hub's OnLevel_Screen_Pause_Leave each time the canvas is hidden again (the tap input
// hides it when the player resumes), so the analytics listener records the pause.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"

class PauseScreenLeave : public Behaviour {
public:
    void OnDisable() override;
};
