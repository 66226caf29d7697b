// OrderHelpScreens: puts the help strip at its fixed place each time it is enabled: world
// x = 5340, y and z kept. On the pager's strip that is far right of the viewport, so the scroll
// view's clamping brings the strip back to its first page before the pager eases it on.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"

class OrderHelpScreens : public Behaviour {
public:
    static constexpr float HELP_STRIP_X = 5340;

    void OnEnable() override;
};
