// The game scene (build index 2), built in four sections like a program's main:
//   1. layout: every size and place in canvas units, in one table (portrait phone, 1080 wide)
//   2. objects: the controller, the picture slots in their scroll views, the strips, the status
//      line, the hint button, the win screen
//   3. the input side (tap input, regions, pause and lose screens, zoom): BuildGameSceneControls
//   4. wiring: the controller's references, region point counts, button actions
// Objects are held back by the engine until the scene activates; the controller starts then.
#include "game/scenes/GameScene.h"

#include "engine/device/Device.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/AspectFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/content/AbstractLevelInfo.h"
#include "game/content/LevelGameDisplayer.h"
#include "game/core/DiffStarManager.h"
#include "game/core/GameManagerData.h"
#include "game/play/DrawDiffSpriteDown.h"
#include "game/play/DrawDiffSpriteUP.h"
#include "game/play/GameLevelManager.h"
#include "game/play/GameManager.h"
#include "game/play/PlayerController.h"
#include "game/play/UITextManager.h"
#include "game/play/WinScreenHandle.h"
#include "game/play/ZoomManager.h"
#include "game/scenes/AudioPlayers.h"
#include "game/scenes/GameSceneControls.h"
#include "game/scenes/RatePromptPanel.h"
#include "game/scenes/ScenePictures.h"

#include <algorithm>
#include <string>

namespace {

// ---- 1. layout --------------------------------------------------------------------------
namespace layout {
constexpr float WIDTH = 1080;
constexpr float PICTURE_WIDTH = 1080;
constexpr float PICTURE_HEIGHT = 1000;
constexpr float TOP_BAR_HEIGHT = 200;
constexpr float BOTTOM_BAR_HEIGHT = 170;
constexpr float PICTURE_GAP = 20;
// Viewports never get shorter than this on squat screens (they scroll vertically instead).
constexpr float MIN_VIEWPORT_HEIGHT = 500;

constexpr Vec2 FOUND_STRIP_SIZE{458, 90}; // the art is 560 x 110
// Right of the pause button (130 units at 24 from the corner), centred on its middle.
constexpr Vec2 FOUND_STRIP_POSITION{178, -44};
constexpr Vec2 LIVES_STRIP_SIZE{270, 90}; // the art is 330 x 110
constexpr Vec2 LIVES_STRIP_POSITION{-30, -44};
constexpr Vec2 STATUS_HOLDER_SIZE{640, 90};
// Just below the top bar, over the upper picture.
constexpr Vec2 STATUS_HOLDER_POSITION{0, -220};
constexpr float STATUS_FONT_SIZE = 40;

constexpr Vec2 HINT_BUTTON_SIZE{220, 130};
constexpr Vec2 HINT_BUTTON_POSITION{-30, 20};

constexpr Vec2 WIN_PANEL_SIZE{900, 1300};
constexpr Vec2 BADGE_SIZE{360, 360};
constexpr Vec2 BADGE_POSITION{0, 380};
constexpr Vec2 FIGURE_SIZE{400, 80};
constexpr float FIGURE_LABEL_X = -200;
constexpr float FIGURE_VALUE_X = 200;
constexpr float HINTS_ROW_Y = 100;
constexpr float MISSES_ROW_Y = 0;
constexpr float TIME_ROW_Y = -100;
constexpr Vec2 AVERAGE_LINE_SIZE{800, 70};
constexpr float AVERAGE_LINE_Y = -210;
constexpr float FIGURE_FONT_SIZE = 48;
constexpr float AVERAGE_FONT_SIZE = 38;

constexpr Color BAR_COLOUR{0.16f, 0.19f, 0.30f, 1};
constexpr Color PANEL_COLOUR{0.10f, 0.12f, 0.20f, 0.92f};
constexpr Color HOLDER_COLOUR{0, 0, 0, 0.7f};
constexpr Color TEXT_COLOUR{1, 1, 1, 1};
// On the cream face of the panel art.
constexpr Color PANEL_TEXT_COLOUR{0.16f, 0.13f, 0.32f, 1};
constexpr Color DIM_COLOUR{0, 0, 0, 0.6f};

// How tall each picture viewport is on a screen `world_height` units high.
float ViewportHeight(float world_height) {
    float room = (world_height - TOP_BAR_HEIGHT - BOTTOM_BAR_HEIGHT - PICTURE_GAP) / 2;
    return std::clamp(room, MIN_VIEWPORT_HEIGHT, PICTURE_HEIGHT);
}
} // namespace layout

// Picture names among the UI art (ui/{name}.png), with the placeholder colour of each.
constexpr int FOUND_STATES = 6;
constexpr int LIVES_STATES = 4;

// Found strip state i: i differences found. Lives strip state i: i lives lost, so state 0
// shows three full hearts.
std::string FoundStatePicture(int i) {
    return "found_" + std::to_string(i);
}
std::string LivesStatePicture(int i) {
    return "lives_" + std::to_string(LIVES_STATES - 1 - i);
}

// ---- 2. objects -------------------------------------------------------------------------

struct PictureSlot {
    ScrollView *scroll = nullptr;
    SceneObject *viewport = nullptr;
    SceneObject *frame = nullptr;
    SceneObject *picture = nullptr;
};

// A scroll view whose content is the picture frame: the viewport's size at normal zoom, so the
// whole picture shows until the player zooms, and zoom scales and drags move frame and picture
// together. The picture inside keeps one unit per image pixel (its regions' points are image
// pixels) and is scaled to fit the frame whatever its size, centred, with the backdrop showing
// beside or above and below a picture of another aspect.
PictureSlot MakePictureSlot(SceneObject *canvas, const std::string &name,
                            const std::string &picture_name, float top, float viewport_height) {
    PictureSlot slot;
    slot.scroll = ui::MakeScrollView(
        canvas, name, ui::Anchored({0.5f, 1}, {layout::WIDTH, viewport_height}, {0, -top}), true,
        true);
    slot.viewport = slot.scroll->viewport->Owner();
    slot.frame = slot.scroll->content->Owner();
    slot.frame->name = picture_name + "Frame";
    RectTransform *rect = slot.scroll->content.Get();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->pivot = {0.5f, 1};
    rect->size_delta = {layout::WIDTH, viewport_height};
    rect->anchored_position = {0, 0};
    // The chosen level's pictures take the slots before the first frame, so the placeholder
    // (a full-size picture) is only decoded for a scene opened without a level.
    Picture placeholder = GameManagerData::levelInfo
                              ? Picture{}
                              : LoadScenePicture("picture_placeholder", {0.55f, 0.6f, 0.65f, 1},
                                                 Picture::PIVOT_TOP_MIDDLE);
    Image *image = ui::MakeImage(
        slot.frame, picture_name,
        ui::Anchored({0.5f, 1}, {layout::PICTURE_WIDTH, layout::PICTURE_HEIGHT}), placeholder);
    slot.picture = image->Owner();
    auto *fitter = slot.frame->AddComponent<AspectFitter>();
    fitter->fitted = image->GetRectTransform()->RefAs<RectTransform>();
    fitter->empty_size = {layout::PICTURE_WIDTH, layout::PICTURE_HEIGHT};
    return slot;
}

// A strip of `states` pictures of which the strip shows one; it is also the button that asks
// for the matching status line.
// State i shows the picture (and carries the name) picture_of(i).
DiffStarManager *MakeStrip(SceneObject *parent, const std::string &name, int states,
                           std::string (*picture_of)(int), const ui::Place &place,
                           Button **button) {
    *button = ui::MakeButton(parent, name, place, {});
    (*button)->Owner()->GetComponent<Image>()->color = {1, 1, 1, 0};
    auto *strip = (*button)->Owner()->AddComponent<DiffStarManager>();
    for (int i = 0; i < states; ++i) {
        std::string state = picture_of(i);
        Image *picture = ui::MakeImage((*button)->Owner(), state, ui::Fill(),
                                       LoadScenePicture(state, {0.95f, 0.8f, 0.3f, 1}));
        picture->raycast_target = false;
        strip->stars.push_back(picture->Owner()->Self());
    }
    return strip;
}

// One figure of the win screen: the value text, with its caption as a child so that hiding the
// value (counters off) hides the whole row.
Text *MakeFigure(SceneObject *panel, const std::string &caption, const std::string &name, float y) {
    Text *value = ui::MakeText(
        panel, name, ui::Centered(layout::FIGURE_SIZE, {layout::FIGURE_VALUE_X, y}), "0",
        layout::FIGURE_FONT_SIZE, TextAlignment::Right, layout::PANEL_TEXT_COLOUR);
    ui::MakeText(
        value->Owner(), name + "Label",
        ui::Centered(layout::FIGURE_SIZE, {layout::FIGURE_LABEL_X - layout::FIGURE_VALUE_X, 0}),
        caption, layout::FIGURE_FONT_SIZE, TextAlignment::Left, layout::PANEL_TEXT_COLOUR);
    return value;
}

WinScreenHandle *MakeWinScreen(SceneObject *win_canvas) {
    // The finished level stays visible, dimmed, behind the result; the dim layer takes every
    // press, so no control of the level acts behind the result.
    ui::MakeImage(win_canvas, "Dim", ui::Fill(), {}, layout::DIM_COLOUR);
    Image *panel = ui::MakeImage(win_canvas, "WinPanel", ui::Centered(layout::WIN_PANEL_SIZE));
    LoadScenePictureWhenShown(*panel, "panel", layout::PANEL_COLOUR);
    SceneObject *p = panel->Owner();
    auto *screen = win_canvas->AddComponent<WinScreenHandle>();
    Image *badge =
        ui::MakeImage(p, "Badge", ui::Centered(layout::BADGE_SIZE, layout::BADGE_POSITION));
    screen->badge = badge->RefAs<Image>();
    screen->gold_badge = LoadScenePictureWhenDrawn("badge_gold", {1.0f, 0.84f, 0.0f, 1});
    screen->silver_badge = LoadScenePictureWhenDrawn("badge_silver", {0.75f, 0.75f, 0.78f, 1});
    screen->bronze_badge = LoadScenePictureWhenDrawn("badge_bronze", {0.8f, 0.5f, 0.2f, 1});
    badge->picture = screen->bronze_badge;
    screen->hint_used = MakeFigure(p, "Hints", "HintUsedText", layout::HINTS_ROW_Y)->RefAs<Text>();
    screen->miss_click =
        MakeFigure(p, "Misses", "MissClickText", layout::MISSES_ROW_Y)->RefAs<Text>();
    screen->time = MakeFigure(p, "Time", "TimeText", layout::TIME_ROW_Y)->RefAs<Text>();
    Text *average = ui::MakeText(
        p, "AverageTimeText", ui::Centered(layout::AVERAGE_LINE_SIZE, {0, layout::AVERAGE_LINE_Y}),
        "", layout::AVERAGE_FONT_SIZE, TextAlignment::Center, layout::PANEL_TEXT_COLOUR);
    screen->average_time_text = average->RefAs<Text>();
    return screen;
}

// ---- 4. wiring --------------------------------------------------------------------------

// Each region gets exactly as many points as its difference in the chosen level has, so no
// point of the record is dropped and none is missing; a region without a difference gets none
// and stays empty.
template <class Region>
void SizeRegionPoints(Region *region, const AbstractLevelInfo *level, size_t i) {
    if (!region) {
        return;
    }
    size_t points = level && i < level->DiffsArray.size() ? level->DiffsArray[i].Dots.size() : 0;
    region->vertices2d.assign(points, Vec2{});
}

} // namespace

void BuildGameScene(Engine &engine) {
    // Everything the player reads or taps sits inside the safe area (notch, home bar).
    const Camera &camera = engine.MainCamera();
    const Rect safe_area = Device::Of(engine).SafeArea();
    const float viewport_height = layout::ViewportHeight(safe_area.height * camera.UnitsPerPixel());

    SceneObject *manager_object = engine.CreateObject("GameManager");
    auto *manager = manager_object->AddComponent<GameManager>();
    auto *texts = manager_object->AddComponent<UITextManager>();
    auto *displayer = engine.CreateObject("LevelGameDisplayer")->AddComponent<LevelGameDisplayer>();
    // The two pictures decode on the workers while the rest of the scene is built and loads; it
    // activates once they are ready, so the level's first frame shows them.
    if (GameManagerData::levelInfo) {
        GameManagerData::levelInfo->PrepareLevel(*displayer);
        engine.Scenes().AddLoadWork([ready = displayer->RefAs<LevelGameDisplayer>()] {
            return !ready || ready->PicturesReady();
        });
    }
    BuildFoundMarkerSound(engine);

    // The game screen: top bar with the strips and the status line, the two pictures, the
    // bottom bar with the hint button.
    SceneObject *canvas = ui::MakeCanvas(engine, "GameCanvas", 0);
    // The bars' colour runs on under the notch and the home bar.
    ui::MakeImage(canvas, "Backdrop", ui::Fill(), {}, layout::BAR_COLOUR)->raycast_target = false;
    SceneObject *game_canvas = ui::MakePanel(canvas, "SafeArea", ui::Fill());
    ui::ApplySafeArea(*game_canvas->GetComponent<RectTransform>(), safe_area, camera);
    Image *top_bar = ui::MakeImage(game_canvas, "TopBar", ui::TopBand(layout::TOP_BAR_HEIGHT), {},
                                   layout::BAR_COLOUR);
    Button *found_button = nullptr;
    Button *lives_button = nullptr;
    auto *found_strip =
        MakeStrip(top_bar->Owner(), "FoundStrip", FOUND_STATES, FoundStatePicture,
                  ui::Anchored({0, 1}, layout::FOUND_STRIP_SIZE, layout::FOUND_STRIP_POSITION),
                  &found_button);
    auto *lives_strip =
        MakeStrip(top_bar->Owner(), "LivesStrip", LIVES_STATES, LivesStatePicture,
                  ui::Anchored({1, 1}, layout::LIVES_STRIP_SIZE, layout::LIVES_STRIP_POSITION),
                  &lives_button);

    PictureSlot upper = MakePictureSlot(game_canvas, "UpperScroll", "UpperImage",
                                        layout::TOP_BAR_HEIGHT, viewport_height);
    PictureSlot lower = MakePictureSlot(
        game_canvas, "LowerScroll", "LowerImage",
        layout::TOP_BAR_HEIGHT + viewport_height + layout::PICTURE_GAP, viewport_height);

    Image *holder = ui::MakeImage(
        game_canvas, "StatusHolder",
        ui::Anchored({0.5f, 1}, layout::STATUS_HOLDER_SIZE, layout::STATUS_HOLDER_POSITION),
        LoadScenePicture("status_holder", layout::HOLDER_COLOUR));
    holder->raycast_target = false;
    Text *status =
        ui::MakeText(holder->Owner(), "StatusText", ui::Fill(), "", layout::STATUS_FONT_SIZE,
                     TextAlignment::Center, layout::TEXT_COLOUR);

    Image *bottom_bar =
        ui::MakeImage(game_canvas, "BottomBar", ui::BottomBand(layout::BOTTOM_BAR_HEIGHT), {},
                      layout::BAR_COLOUR);
    Button *hint_button =
        ui::MakeButton(bottom_bar->Owner(), "HintButton",
                       ui::Anchored({1, 0}, layout::HINT_BUTTON_SIZE, layout::HINT_BUTTON_POSITION),
                       LoadScenePicture("hint_button", {0.3f, 0.7f, 0.4f, 1}), "Hint");
    for (Button *control : {found_button, lives_button, hint_button}) {
        AddControlHitShape(*control->Owner());
    }

    SceneObject *win_canvas = ui::MakeCanvas(engine, "WinCanvas", 10);
    WinScreenHandle *win_screen = MakeWinScreen(win_canvas);
    win_canvas->SetActive(false);
    BuildRatePrompt(engine);

    // ---- 3. the input side ----
    GameSceneHooks hooks;
    hooks.manager = manager_object;
    hooks.game_canvas = game_canvas;
    hooks.win_canvas = win_canvas;
    hooks.upper_picture = upper.picture;
    hooks.lower_picture = lower.picture;
    hooks.upper_frame = upper.frame;
    hooks.lower_frame = lower.frame;
    hooks.upper_viewport = upper.viewport;
    hooks.lower_viewport = lower.viewport;
    hooks.upper_scroll = upper.scroll;
    hooks.lower_scroll = lower.scroll;
    GameSceneControls controls = BuildGameSceneControls(engine, hooks);

    // ---- 4. wiring ----
    const AbstractLevelInfo *level = GameManagerData::levelInfo.get();
    for (size_t i = 0; i < controls.diffSpriteDowns.size(); ++i) {
        SizeRegionPoints(controls.diffSpriteDowns[i].Get(), level, i);
    }
    for (size_t i = 0; i < controls.diffSpriteUPs.size(); ++i) {
        SizeRegionPoints(controls.diffSpriteUPs[i].Get(), level, i);
    }
    manager->diffSpriteDowns = controls.diffSpriteDowns;
    manager->diffSpriteUPs = controls.diffSpriteUPs;
    if (controls.gameLevelManager) {
        manager->gameLevelManager = controls.gameLevelManager->RefAs<GameLevelManager>();
    }
    if (controls.playerController) {
        manager->playerController = controls.playerController->RefAs<PlayerController>();
    }
    if (controls.zoomManager) {
        manager->zoomManager = controls.zoomManager->RefAs<ZoomManager>();
    }
    manager->starManager = found_strip->RefAs<DiffStarManager>();
    manager->heartManager = lives_strip->RefAs<DiffStarManager>();
    manager->winScreenHandle = win_screen->RefAs<WinScreenHandle>();
    manager->levelGameDisplayer = displayer->RefAs<LevelGameDisplayer>();
    displayer->upper_image = upper.picture->Self();
    displayer->lower_image = lower.picture->Self();

    texts->textMeshPro = status->RefAs<Text>();
    texts->TextHolder = holder->Owner()->Self();

    Ref<GameManager> manager_ref = manager->RefAs<GameManager>();
    Ref<UITextManager> texts_ref = texts->RefAs<UITextManager>();
    hint_button->AddListener(CallOn(manager_ref, &GameManager::HintHandle));
    found_button->AddListener(CallOn(texts_ref, &UITextManager::ShowDifferencesStatus));
    lives_button->AddListener(CallOn(texts_ref, &UITextManager::ShowHealthStatus));
}
