// Image: a UI element that shows a picture tinted by its colour, stretched over its rectangle,
// or fitted inside it keeping the picture's aspect when preserve_aspect is set. Without a
// picture it is a plain rectangle of its colour (a panel, a touch blocker).
// A renderer draws `picture` (texture + source rect) into DrawWorldRect(), multiplied by `color`.
// Thread: main thread only.
#pragma once

#include "engine/media/Picture.h"
#include "engine/ui/Graphic.h"

class Image : public Graphic {
public:
    Picture picture;
    bool preserve_aspect = false;

    // The world rectangle to draw into, as laid out by the last layout pass: the element's
    // rectangle, or the largest rectangle of the picture's aspect centred inside it when
    // preserve_aspect is set and there is a picture.
    Rect DrawWorldRect() const;
    // Sets the element's size to the picture's size in pixels (one unit per pixel).
    void SetNativeSize();
};
