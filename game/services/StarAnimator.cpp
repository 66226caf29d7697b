/*
 * Shrinks the star in a straight line from POP_SCALE to 1, restarting from the top at each enable.
 */
#include "game/services/StarAnimator.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"

#include <algorithm>

void StarAnimator::OnEnable() {
    if (auto *image = Owner()->GetComponent<Image>()) {
        image->picture = lit_sprite;
    }
    elapsed_ = 0;
    SetScale(POP_SCALE);
}

void StarAnimator::OnUpdate() {
    elapsed_ += Owner()->GetEngine().GetClock().DeltaTime();
    // Capped at 1 so the scale stops at normal size; at 0.125 s t is 0.5 and the scale 1.125.
    double t = std::min(elapsed_ / POP_SECONDS, 1.0);
    SetScale(POP_SCALE + (1.0f - POP_SCALE) * static_cast<float>(t));
}

void StarAnimator::OnDisable() {
    SetScale(1.0f);
}

void StarAnimator::SetScale(float scale) {
    Owner()->local_scale = {scale, scale, 1};
}
