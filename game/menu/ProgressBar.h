// ProgressBar: a bar whose fill (a child RectTransform stretched from the left) covers `value`
// of its width, 0 to 1. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class RectTransform;

class ProgressBar : public Behaviour {
public:
    Ref<RectTransform> fill;

    // Clamps to 0..1 and resizes the fill.
    void SetValue(float value);
    float Value() const { return value_; }

private:
    float value_ = 0;
};
