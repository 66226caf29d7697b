// UIZoomImage: pinch zoom and pan-follow of one level picture (one on each). Whatever it does to
// its own picture it does to mirror_object too, so both pictures keep the same scale and the
// leading (Main) one drags the other. Scale stays between initialScale and initialScale * maxZoom.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

class GameManager;
class ZoomManager;
class ScrollView;
class SceneObject;

class UIZoomImage : public Behaviour {
public:
    Vec3 initialScale{1, 1, 1};
    Ref<SceneObject> mirror_object;
    bool Main = false;
    Ref<GameManager> gameManager;
    Ref<ZoomManager> zoomManager;
    Ref<ScrollView> scrollRect_up;
    Ref<ScrollView> scrollRect_bottom;
    bool zoom = false;
    float zoomSpeed = 0.1f;
    float maxZoom = 10.0f;

    void OnCreate() override;
    void OnUpdate() override;

    // Animates both pictures to `scaleTo` over `seconds` and counts one magnifier use.
    void Zoom(float seconds, Vec3 scaleTo);
    Routine ZoomFunction(float seconds, Vec3 scaleTo);
    // Applies one pinch step; `diffrence` is the change of the fingers' distance in pixels.
    void OnTouch(float diffrence);
    Vec3 ClampDesiredScale(Vec3 desired) const;

private:
    void SetScaleOnBoth(Vec3 scale);
    void SetScrolling(bool on);
};
