// ExternalRate: the store stage of the rate prompt, on its panel (a direct child of the prompt's
// root). `Sure` opens the store page (a scene value; the device opens only web and store links),
// `Later` and `ClosePopUp` ask again after more level starts and switch in `SecondExternal` for
// the next opening, `DontAskAgainClick` ends the prompt for good. "DontAskAgain" (0.5 s) runs
// by name, in scaled time, even while the panel is hidden. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string>

class RateUsManager;
class Toggle;

class ExternalRate : public Behaviour {
public:
    static constexpr double DONT_ASK_SECONDS = 0.5;

    std::string dont_ask_again_KEY = "Dont";
    Ref<SceneObject> internal_rate;
    // The store-stage panel shown on later openings.
    Ref<SceneObject> SecondExternal;
    Ref<RateUsManager> rateUsManager;
    Ref<Toggle> toggle;
    // The second panel has been switched in.
    bool second = false;

    ExternalRate();

    void Sure(const std::string &url);
    void Later();
    void ClosePopUp();
    void DontAskAgainClick();
    void DontAskAgain();

private:
    // "ExternalRate" = the current count, "LowRate" = 0, in the store and on the player.
    void NextActivationBookkeeping();
    void SwitchToSecondPanel();
    SceneObject *Root() const { return Owner()->Parent(); }
};
