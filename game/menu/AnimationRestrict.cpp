/*
 * Disables the named animator at creation and again at start, which also catches one enabled
 * between the two hooks.
 */
#include "game/menu/AnimationRestrict.h"

void AnimationRestrict::OnCreate() {
    Restrict();
}

void AnimationRestrict::OnStart() {
    Restrict();
}

void AnimationRestrict::Restrict() {
    if (Behaviour *animation = animator.Get()) {
        animation->SetEnabled(false);
    }
}
