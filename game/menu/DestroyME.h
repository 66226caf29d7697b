// DestroyME: lets a scene binding destroy the object it sits on. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"

class DestroyME : public Behaviour {
public:
    // Destroys its own object at the end of the frame.
    void KillME();
};
