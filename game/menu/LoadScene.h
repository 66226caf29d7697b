// LoadScene: on its first frame, loads the scene after the active one (build index + 1) in the
// background and waits frame by frame until it is loaded. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"

class LoadScene : public Behaviour {
public:
    void OnStart() override;

private:
    Routine LoadNext();
};
