// Selectable: a UI control that a click reaches (Button, Toggle). The event system gives a click
// to the nearest active and enabled Selectable on the pressed element or above it; one that is
// not interactable swallows the click without acting. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"

class Selectable : public Behaviour {
public:
    bool interactable = true;

    // True while a finger that went down on this control is still down and not dragging
    // (a renderer may show the pressed look).
    bool IsPressed() const { return pressed_count_ > 0; }

    // The event system's click; does nothing unless interactable.
    void Click();

protected:
    virtual void OnClick() = 0;

private:
    friend class EventSystem;
    int pressed_count_ = 0;
};
