/*
 * Places a hint effect on a given region and removes the component's own object on request.
 */
#include "game/play/HintEffect.h"

#include "engine/physics/BoxShape2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

HintEffect::HintEffect() {
    RegisterMethod("DestroyMe", [this] { DestroyMe(); });
}

void HintEffect::SpawnHintEffect(SceneObject &pos) {
    if (!hint_effect) {
        return;
    }
    SceneObject *effect = hint_effect(pos);
    if (!effect) {
        return;
    }
    Vec2 centre;
    if (auto *box = pos.GetComponent<BoxShape2D>()) {
        centre = box->offset;
    }
    // The effect is built under pos, so the box's offset serves directly as its local position.
    effect->local_position = {centre.x, centre.y, 0};
}

void HintEffect::DestroyMe() {
    Owner()->GetEngine().Destroy(Owner());
}
