// ActivateAchievmentButtoms: holds the statistics panel's back button, whose action the menu's
// canvas activator installs (it closes the panel through the menu controller). The first object
// becomes the instance and survives scene loads with the panel it sits on; a later one (the menu
// scene built again) destroys its own object. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Button;

class ActivateAchievmentButtoms : public Behaviour {
public:
    static inline Ref<ActivateAchievmentButtoms> achievmentButtoms_instance;
    Ref<Button> Back_Buttom;

    void OnCreate() override;
};
