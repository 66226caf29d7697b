// ZoomManager: the magnifier button. Each press toggles between the magnified scale ("300%") and
// the normal size ("100%"), animating both pictures through uIZoom_Image. Sits on the
// GameManager's object. zoom_In true means the next press magnifies.
// Thread: main thread only.
#pragma once

#include "engine/media/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

#include <string>

class GameManager;
class UIZoomImage;
class SceneObject;
class Text;

class ZoomManager : public Behaviour {
public:
    Ref<UIZoomImage> uIZoom_Image;
    Ref<SceneObject> zoom_UI;
    Picture zoomIn_sprite;
    Picture zoomOut_sprite;
    Ref<Text> zoom_value;
    Ref<GameManager> gameManager;
    Vec3 scaleTo{3, 3, 3};
    float seconds = 0.3f;
    bool zoom_In = true;

    void OnCreate() override;

    // The magnifier button (also the hint's forced return to normal size); does nothing once the
    // level is won or lost.
    void Zoom();
    // Shows the "return to normal size" picture on the button.
    void ChangeUIImage();
    // Sets the magnification label.
    void SetLabel(const std::string &label);

private:
    void SetButtonPicture(const Picture &picture);
};
