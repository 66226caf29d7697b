// AnimationRestrict: switches off the animation component of its object when created, so a
// panel shows its resting layout. The engine has no animation component of its own, so the
// scene names the behaviour that animates (`animator`); without one nothing happens.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class AnimationRestrict : public Behaviour {
public:
    Ref<Behaviour> animator;

    void OnCreate() override;
    void OnStart() override;

private:
    void Restrict();
};
