#include "game/play/UIZoomImage.h"

void UIZoomImage::OnCreate() {}
void UIZoomImage::OnUpdate() {}
void UIZoomImage::Zoom(float, Vec3) {}
Routine UIZoomImage::ZoomFunction(float, Vec3) {
    co_return;
}
void UIZoomImage::OnTouch(float) {}
Vec3 UIZoomImage::ClampDesiredScale(Vec3 desired) const {
    return desired;
}
void UIZoomImage::SetScaleOnBoth(Vec3) {}
void UIZoomImage::SetScrolling(bool) {}
