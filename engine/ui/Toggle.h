// Toggle: an on/off control. A click flips it; every change of the value (by click or SetIsOn)
// runs the value-changed actions with the new value, in order. The optional graphic (a check
// mark) is shown while on and hidden while off. Thread: main thread only.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/Selectable.h"

class Toggle : public Selectable {
public:
    BoolActionList on_value_changed;
    // Shown while the toggle is on.
    Ref<SceneObject> graphic;

    bool IsOn() const { return is_on_; }
    // Sets the value; a change runs the actions.
    void SetIsOn(bool on);
    // Sets the value without running the actions (restoring a saved state).
    void SetIsOnWithoutNotify(bool on);

    void OnCreate() override { ShowGraphic(); }

protected:
    void OnClick() override { SetIsOn(!is_on_); }

private:
    void ShowGraphic();
    bool is_on_ = false;
};
