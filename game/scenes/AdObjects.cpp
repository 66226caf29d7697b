/*
 * Creates the ad driver with its house ads for one scene, and the pacer with two hidden buttons
 * for another. The two halves meet only through the driver's static instance: pressing a hidden
 * button looks it up and calls the load or show method bound to that button. With no live driver,
 * the press does nothing.
 */
#include "game/scenes/AdObjects.h"

#include "engine/scene/Engine.h"
#include "engine/sdk/InterstitialAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/SceneTags.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/ScenePictures.h"
#include "game/services/IronSourceInit.h"
#include "game/services/IronSourceManager.h"

#include <string>

namespace {

// A button nobody sees or presses: no size, no picture, not a press target. The pacer fires it.
Button *HiddenButton(SceneObject *canvas, const std::string &name, const std::string &tag,
                     void (IronSourceInit::*action)()) {
    Button *button = ui::MakeButton(canvas, name, ui::Centered({0, 0}));
    button->Owner()->tag = tag;
    Image *image = button->Owner()->GetComponent<Image>();
    image->raycast_target = false;
    image->color = {0, 0, 0, 0};
    // Captures only the method pointer and finds the driver at press time, so the button holds no
    // reference to a driver that could be gone or replaced by then.
    button->AddListener([action] {
        if (IronSourceInit *driver = IronSourceInit::ironSourceInit_instance.Get()) {
            (driver->*action)();
        }
    });
    return button;
}

} // namespace

void BuildAdDriver(Engine &engine) {
    engine.CreateObject("IronSourceInit")->AddComponent<IronSourceInit>();
    // Each entry gives a name, a picture and a store address.
    InterstitialAds::Of(engine).SetHouseAds({
        {"Borrik", LoadScenePicture("logo_borrik"), BORRIK_STORE_URL},
        {"Tessaly", LoadScenePicture("logo_tessaly"), TESSALY_STORE_URL},
    });
}

void BuildAdPacer(Engine &engine) {
    SceneObject *canvas = ui::MakeCanvas(engine, "AdButtons");
    HiddenButton(canvas, "LoadADButton", SceneTags::LOAD_AD,
                 &IronSourceInit::LoadInterstitialAd);
    HiddenButton(canvas, "ShowADButton", SceneTags::SHOW_AD,
                 &IronSourceInit::ShowInterstitialAd);
    engine.CreateObject("IronSourceManager")->AddComponent<IronSourceManager>();
}
