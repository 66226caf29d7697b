// PictureWindow: keeps a picture window's "Image" hit shape (the box a miss lands on, and the
// one its regions must touch) on the part of the window the picture covers, so a tap on the
// backdrop beside or above a letterboxed picture is nothing rather than a miss. Sits on the
// scroll view's viewport; refreshed after every frame's moves (zoom, pan, a new picture).
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class RectTransform;

class PictureWindow : public Behaviour {
public:
    // The picture shown in this window.
    Ref<RectTransform> picture;

    void OnStart() override { Refresh(); }
    void OnLateUpdate() override { Refresh(); }
    // Sets the box to the window's rectangle cut to the picture's (an empty box when they do
    // not meet).
    void Refresh();
};
