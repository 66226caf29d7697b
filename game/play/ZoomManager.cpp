/*
 * Toggles the zoom by starting the picture's animation and switching the button picture, label and
 * GameManager flag to match at once, without waiting for it to finish. UIZoomImage calls back into
 * the label and picture setters during a pinch, so both ways of zooming share one button.
 */
#include "game/play/ZoomManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/GameManager.h"
#include "game/play/UIZoomImage.h"

void ZoomManager::OnCreate() {
    if (auto *manager = Owner()->GetComponent<GameManager>()) {
        gameManager = manager->RefAs<GameManager>();
    }
}

void ZoomManager::Zoom() {
    auto *picture = uIZoom_Image.Get();
    auto *manager = gameManager.Get();
    if (manager && manager->IsLevelOver()) {
        return;
    }
    if (zoom_In) {
        zoom_In = false;
        if (picture) {
            picture->Zoom(seconds, scaleTo);
        }
        SetButtonPicture(zoomOut_sprite);
        // Fixed text that fits scaleTo 3 on a picture whose normal scale is 1; changing scaleTo
        // means changing this too.
        SetLabel("300%");
        if (manager) {
            manager->isunder_zoom = true;
        }
    } else {
        zoom_In = true;
        if (picture) {
            // Returns to the scale the picture had at creation, not to a fixed 1.
            picture->Zoom(seconds, picture->initialScale);
        }
        SetButtonPicture(zoomIn_sprite);
        SetLabel("100%");
        if (manager) {
            manager->isunder_zoom = false;
        }
    }
}

void ZoomManager::ChangeUIImage() {
    SetButtonPicture(zoomOut_sprite);
}

void ZoomManager::SetLabel(const std::string &label) {
    if (auto *text = zoom_value.Get()) {
        text->text = label;
    }
}

void ZoomManager::SetButtonPicture(const Picture &picture) {
    if (auto *button = zoom_UI.Get()) {
        if (auto *image = button->GetComponent<Image>()) {
            image->picture = picture;
        }
    }
}
