// StarAnimator: the lit look of a rating star. Enabling it puts the lit picture on the star's
// Image and pops the star (a little larger, back to its size within POP_SECONDS of scaled time);
// disabling it stops the pop. The scene builds it disabled. Thread: main thread only.
#pragma once

#include "engine/media/Picture.h"
#include "engine/scene/Component.h"

class StarAnimator : public Behaviour {
public:
    static constexpr double POP_SECONDS = 0.25;
    static constexpr float POP_SCALE = 1.25f;

    Picture lit_sprite;

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void SetScale(float scale);
    double elapsed_ = 0;
};
