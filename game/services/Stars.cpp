/*
 * Switches one star between lit and dimmed by enabling or disabling its StarAnimator, which sets
 * the lit picture itself.
 */
#include "game/services/Stars.h"

#include "engine/ui/Image.h"
#include "game/services/StarAnimator.h"

void Stars::ActiveStar() {
    SceneObject *object = star.Get();
    if (!object) {
        return;
    }
    if (auto *animator = object->GetComponent<StarAnimator>()) {
        animator->SetEnabled(true);
    }
}

void Stars::DisableStar() {
    SceneObject *object = star.Get();
    if (!object) {
        return;
    }
    if (auto *image = object->GetComponent<Image>()) {
        // The animator's OnDisable resets the scale but not the picture, so the picture is
        // restored here.
        image->picture = original_sprite;
    }
    if (auto *animator = object->GetComponent<StarAnimator>()) {
        animator->SetEnabled(false);
    }
}
