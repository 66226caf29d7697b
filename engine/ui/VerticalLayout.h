// VerticalLayout: stacks the children of its object from the top inside the padding, each as
// high as its own height (a child whose Text wraps: as high as its wrapped lines), separated by
// spacing; with stretch_width each child spans the width inside the padding. Inactive children
// and those that ignore layout take no room. With fit_height the object's height follows the
// stack. Thread: main thread only.
#pragma once

#include "engine/ui/LayoutController.h"

class VerticalLayout : public LayoutController {
public:
    float spacing = 0;
    Padding padding;
    bool stretch_width = true;
    bool fit_height = true;

    void Arrange(RectTransform &self) override;
};
