/*
 * Lets a click through only while the control is interactable, active and enabled.
 */
#include "engine/ui/Selectable.h"

void Selectable::Click() {
    if (interactable && IsActiveAndEnabled()) {
        OnClick();
    }
}
