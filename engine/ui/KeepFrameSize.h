// KeepFrameSize: keeps its object (a mark on a fitted picture) at its own size in the units of the
// frame an AspectFitter fits the picture into, whatever the picture's pixel count: a found ring
// stays as large on a 4000-pixel camera photo as on a 1080-pixel picture, and still grows with
// zoom, which scales the frame. Without a fitted ancestor it leaves the scale alone.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"

class KeepFrameSize : public Behaviour {
public:
    void OnStart() override { Refresh(); }
    void OnLateUpdate() override { Refresh(); }
    // Sets the local scale to undo every scale between the object and the frame.
    void Refresh();
};
