/*
 * Fits a picture into its element's rectangle for drawing, or sizes the element from the picture.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

Rect Image::DrawWorldRect() const {
    RectTransform *rect = GetRectTransform();
    if (!rect) {
        return {};
    }
    Rect box = rect->WorldRectAsPlaced();
    if (!preserve_aspect || picture.IsEmpty() || picture.Width() <= 0 || picture.Height() <= 0 ||
        box.width <= 0 || box.height <= 0) {
        return box;
    }
    float picture_aspect = picture.Width() / picture.Height();
    float box_aspect = box.width / box.height;
    // The picture is relatively wider than the box, so width limits it: a 200 x 100 picture in a
    // 100 x 100 box becomes 50 high, raised by 25.
    if (picture_aspect > box_aspect) {
        float h = box.width / picture_aspect;
        return {box.x, box.y + (box.height - h) / 2, box.width, h};
    }
    float w = box.height * picture_aspect;
    return {box.x + (box.width - w) / 2, box.y, w, box.height};
}

void Image::SetNativeSize() {
    RectTransform *rect = GetRectTransform();
    if (!rect || picture.IsEmpty()) {
        return;
    }
    rect->SetSizeOnAxis(0, picture.Width());
    rect->SetSizeOnAxis(1, picture.Height());
}
