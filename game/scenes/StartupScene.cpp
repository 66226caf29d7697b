// The start-up scene (build index 0), in two sections:
//   1. layout: sizes and places of the loading screen
//   2. the scene: hub, analytics listener, service start-up, progress store, menu canvas
//      (MenuCanvas.h), level loader, menu controller, loading screen
// The creation order is the survivors' order: the hub first, so that it is `current` before
// anything subscribes.
#include "game/scenes/StartupScene.h"
#include "game/scenes/MenuCanvas.h"
#include "game/scenes/MenuPalette.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/content/LevelsLoader.h"
#include "game/core/GameEvents.h"
#include "game/menu/LevelLoader.h"
#include "game/menu/PlayerStats.h"
#include "game/menu/ProgressBar.h"
#include "game/scenes/AdObjects.h"
#include "game/scenes/AudioPlayers.h"
#include "game/scenes/ScenePictures.h"
#include "game/services/FaceBookInit.h"
#include "game/services/FireBaseInit.h"
#include "game/services/FirebaseEvents.h"

namespace {

// ---- 1. layout --------------------------------------------------------------------------
namespace layout {
constexpr Vec2 LOADING_LOGO_SIZE{512, 512};
constexpr Vec2 LOADING_LOGO_POSITION{0, 200};
constexpr Vec2 BAR_SIZE{600, 44};
constexpr float BAR_Y = -300;
constexpr Color BAR_COLOUR = MenuPalette::BAR;
constexpr Color LOADING_BACKGROUND = MenuPalette::BAR;
} // namespace layout

} // namespace

// ---- 2. the scene -----------------------------------------------------------------------

void BuildStartupScene(Engine &engine) {
    engine.CreateObject("GameEvents")->AddComponent<GameEvents>();
    engine.CreateObject("FirebaseEvents")->AddComponent<FirebaseEvents>();
    engine.CreateObject("FireBaseInit")->AddComponent<FireBaseInit>();
    engine.CreateObject("FaceBookInit")->AddComponent<FaceBookInit>();
    engine.CreateObject("PlayerStats")->AddComponent<PlayerStats>();
    BuildAudioPlayers(engine);
    BuildAdDriver(engine);

    SceneObject *canvas = BuildMenuCanvas(engine);
    engine.CreateObject("LevelsLoader")->AddComponent<LevelsLoader>();
    BuildMenuController(engine, canvas);

    SceneObject *loading = ui::MakeCanvas(engine, "LoadingScreen", 5);
    ui::MakeImage(loading, "LoadingBackground", ui::Fill(), {}, layout::LOADING_BACKGROUND);
    ui::MakeImage(loading, "LoadingLogo",
                  ui::Centered(layout::LOADING_LOGO_SIZE, layout::LOADING_LOGO_POSITION),
                  LoadScenePicture("app_icon", layout::BAR_COLOUR));
    Image *track =
        ui::MakeImage(loading, "ProgressBar", ui::Centered(layout::BAR_SIZE, {0, layout::BAR_Y}),
                      LoadScenePicture("progress_bar_back", {0.2f, 0.15f, 0.35f, 1}));
    Image *fill = ui::MakeImage(track->Owner(), "Fill", ui::Fill(),
                                LoadScenePicture("progress_bar_fill", {1, 0.85f, 0.4f, 1}));
    auto *bar = track->Owner()->AddComponent<ProgressBar>();
    bar->fill = fill->GetRectTransform()->RefAs<RectTransform>();
    bar->SetValue(0);
    auto *loader = loading->AddComponent<LevelLoader>();
    loader->LoadingScreen = loading->Self();
    loader->proggress_bar = bar->RefAs<ProgressBar>();
}
