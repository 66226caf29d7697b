/*
 * Runs the click actions, passing the owning object's name for error lines.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"

void Button::Fire() {
    on_click.Fire(Owner()->name);
}
