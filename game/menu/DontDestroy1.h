// DontDestroy1: keeps its object (the black cover's holder) alive across scene loads; a later
// copy destroys its own object. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class DontDestroy1 : public Behaviour {
public:
    static inline Ref<DontDestroy1> dontDestroy_instance1;

    void OnCreate() override;
};
