// ThankYou: the thank-you panel of the in-app stage (a child of its panel). `AutoClose`, bound
// by the scene, records the close ("LowRate" = the current count) and half a second later,
// by the name "Close", hides the prompt and itself. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class RateUsManager;

class ThankYou : public Behaviour {
public:
    static constexpr double CLOSE_SECONDS = 0.5;

    Ref<SceneObject> internal_rate;
    Ref<RateUsManager> rateUsManager;

    ThankYou();

    void AutoClose();
    void Close();
};
