// InternalRate: the in-app stage of the rate prompt, on its panel (a direct child of the prompt's
// root): five stars, the rate button, the close button, the never-ask control and the thank-you
// panel. A rating of one to four stars is thanked and never asked again; five stars hand over to
// the store stage. "AutoClose" (3 s) and "DontAskAgain" (0.5 s) run by name, in scaled time, even
// while the panel is hidden. Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <string>
#include <vector>

class RateUsManager;
class Toggle;

class InternalRate : public Behaviour {
public:
    static constexpr double AUTO_CLOSE_SECONDS = 3.0;
    static constexpr double DONT_ASK_SECONDS = 0.5;

    // The five star objects, each carrying a Stars.
    std::vector<Ref<SceneObject>> stars;
    Ref<SceneObject> external_rate;
    Ref<SceneObject> thank_you;
    Ref<RateUsManager> rateUsManager;
    Ref<Toggle> toggle;
    // The never-ask control, the rate button and the prompt's text.
    Ref<SceneObject> Dont;
    Ref<SceneObject> rate;
    Ref<SceneObject> Text;
    // The selected rating, 0 = none.
    std::int32_t star_rate = 0;
    std::string dont_ask_again_KEY = "Dont";

    InternalRate();
    // Lights the stars as RateUsFillStarAtStart says: 0 all five, 1 none.
    void OnEnable() override;

    // Lights stars 1..n and dims the rest; n 1..5 also selects that rating. Other n: nothing.
    void StarClick(std::int32_t n);
    void Rate();
    void ClosePopUp();
    void DontAskAgainClick();
    void AutoClose();
    void DontAskAgain();

private:
    void RaiseStarEvent();
    SceneObject *Root() const { return Owner()->Parent(); }
};
