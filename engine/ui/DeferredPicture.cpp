/*
 * Runs the loader on the first enable, then clears it so later enables return early.
 */
#include "engine/ui/DeferredPicture.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

void DeferredPicture::OnEnable() {
    if (!load) {
        return;
    }
    if (auto *image = Owner()->GetComponent<Image>()) {
        image->picture = load();
    }
    load = nullptr;
}
