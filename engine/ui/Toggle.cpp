/*
 * Stores the on/off value and updates the graphic before the actions run, so they see the new
 * state.
 */
#include "engine/ui/Toggle.h"

void Toggle::SetIsOn(bool on) {
    if (on == is_on_) {
        return;
    }
    SetIsOnWithoutNotify(on);
    on_value_changed.Fire(on, Owner()->name);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    is_on_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (SceneObject *shown = graphic.Get()) {
        shown->SetActive(is_on_);
    }
}
