// FirstTimeHelp: makes the button on its object (the menu's help button) open the help through
// the scene's FirstTimeManager. The action is installed once, on the first frame; the manager is
// found when the button is enabled, if it has none. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Button;
class FirstTimeManager;

class FirstTimeHelp : public Behaviour {
public:
    Ref<FirstTimeManager> firstTime;
    Ref<Button> help;

    void OnEnable() override;
    void OnStart() override;
};
