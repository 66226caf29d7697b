// Feedback: opens the feedback panel from its button. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class Feedback : public Behaviour {
public:
    Ref<SceneObject> feedback_main_panel;

    void OpenFeedback();
};
