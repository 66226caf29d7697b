// DragHandler: what a behaviour implements to be dragged by a finger (ScrollView, ScrollBar, or
// a game piece). The event system gives a press that moves past its threshold to the nearest
// active and enabled behaviour implementing this on the pressed element or above it.
// Positions are screen pixels (origin top left); the drag begins where the threshold was
// passed, so nothing jumps. Thread: main thread only.
#pragma once

#include "engine/scene/Math.h"

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(Vec2 screen_position) = 0;
    virtual void OnDrag(Vec2 screen_position) = 0;
    virtual void OnEndDrag(Vec2 screen_position) = 0;
};
