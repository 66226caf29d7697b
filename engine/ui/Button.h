// Button: a control whose click runs an ordered list of actions. Usually on an object with an
// Image (what is hit and drawn) and a Text child as its label. Thread: main thread only.
#pragma once

#include "engine/ui/ActionList.h"
#include "engine/ui/Selectable.h"

class Button : public Selectable {
public:
    ActionList on_click;

    void AddListener(std::function<void()> action) { on_click.AddListener(std::move(action)); }
    void RemoveAllListeners() { on_click.RemoveAllListeners(); }
    int ListenerCount() const { return on_click.ListenerCount(); }
    // Runs the actions now, whether or not the button is interactable (code, scripts).
    void Fire();

protected:
    void OnClick() override { Fire(); }
};
