#include "game/scenes/GameSceneControls.h"

#include "engine/media/SpriteRenderer.h"
#include "engine/media/Texture.h"
#include "engine/physics/BoxShape2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepFrameSize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/LevelShape.h"
#include "game/core/SceneTags.h"
#include "game/play/DiffColliderRestrict.h"
#include "game/play/DiffManager.h"
#include "game/play/DrawDiffSpriteDown.h"
#include "game/play/DrawDiffSpriteUP.h"
#include "game/play/GameLevelManager.h"
#include "game/play/GameManager.h"
#include "game/play/HintEffect.h"
#include "game/play/PlayerController.h"
#include "game/play/TapManager.h"
#include "game/play/UIZoomImage.h"
#include "game/play/ZoomManager.h"
#include "game/scenes/PauseScreenLeave.h"
#include "game/scenes/PictureWindow.h"
#include "game/scenes/ScenePictures.h"
#include "game/scenes/SettingsScreens.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

// Sections: tuning values; hit shapes for UI; the tap input object; pictures and regions; the
// game screen's buttons; the pause, win and lose screens; BuildGameSceneControls.

namespace {

// ---- tuning values ---------------------------------------------------------------------------
constexpr float MAGNIFIED = 3.0f;           // the button's "300%"
constexpr float ZOOM_SECONDS = 0.3f;        // the button's zoom animation
constexpr double MISS_MARK_SECONDS = 0.6;   // the miss mark's animation
constexpr double HINT_EFFECT_SECONDS = 1.5; // the hint effect's animation
// Depths: buttons in front of the pictures so a tap on them is no miss; the pause screen's
// resume area in front of everything but the pause screen's own settings tiles.
constexpr float BUTTON_Z = -5.0f;
constexpr float RESUME_Z = -10.0f;
// The miss marks' canvas: over the game screen's pictures, under the result and pause screens.
constexpr int MARKS_SORT_ORDER = 1;
// The pause screen's settings tiles, in front of its resume area.
constexpr float PAUSE_SETTINGS_Z = -12.0f;
constexpr float UPPER_REGION_Y = -DrawDiffSpriteUP::MESH_SHIFT_Y;
const Color RING_COLOR{0.1f, 0.85f, 0.3f, 1};
const Color FLASH_COLOR{1, 0.9f, 0.2f, 1};
const Color MISS_COLOR{0.9f, 0.1f, 0.1f, 1};
const Color HINT_COLOR{1, 1, 1, 0.8f};
const Color BUTTON_COLOR{0.95f, 0.95f, 0.98f, 1};
const Color DIM_COLOR{0, 0, 0, 0.6f};
// The lose screen's panel: the win panel's art, shorter; dark ink on its cream face.
constexpr Vec2 LOSE_PANEL_SIZE{900, 820};
const Color PANEL_FACE_COLOR{0.98f, 0.95f, 0.88f, 1};
const Color PANEL_TEXT_COLOR{0.16f, 0.13f, 0.32f, 1};

// ---- hit shapes for UI -----------------------------------------------------------------------
// A box over a UI element's rectangle, nearer the camera than the pictures.
void AddUiHitShape(SceneObject &object, float z) {
    auto *rect = object.GetComponent<RectTransform>();
    auto *box = object.AddComponent<BoxShape2D>();
    if (rect) {
        Rect local = rect->LocalRect();
        box->offset = local.Center();
        box->size = {local.width, local.height};
    }
    object.local_position.z = z;
}

} // namespace

void AddControlHitShape(SceneObject &control) {
    AddUiHitShape(control, BUTTON_Z);
}

namespace {

Button *MakeControl(SceneObject *parent, const std::string &name, const ui::Place &place,
                    const std::string &label, std::function<void()> action) {
    Button *button = ui::MakeButton(parent, name, place, {}, label, 44);
    if (auto *image = button->Owner()->GetComponent<Image>()) {
        image->color = BUTTON_COLOR;
    }
    button->AddListener(std::move(action));
    AddControlHitShape(*button->Owner());
    return button;
}

// Shows the UI art ui/{picture}.png on a control, untinted (the plain face stays when the art is
// missing).
Button *Dress(Button *button, const std::string &picture) {
    if (auto *image = button->Owner()->GetComponent<Image>()) {
        image->picture = LoadScenePicture(picture, BUTTON_COLOR);
        image->color = {1, 1, 1, 1};
    }
    return button;
}

// A ring (or, with inner 0, a disc) of the given colour, drawn procedurally so the marks need
// no art files. With `outlined`, each edge of the ring gets a black band and inside it a white
// one, so the mark stands out by its shape on any picture, light or dark, whatever its colour.
Picture RingPicture(int diameter, float inner_ratio, Color color, bool outlined = false) {
    constexpr float DARK_BAND = 3.5f;  // pixels of black at each edge
    constexpr float LIGHT_BAND = 3.0f; // then pixels of white
    auto texture = std::make_shared<Texture>();
    texture->name = "mark";
    texture->width = texture->height = diameter;
    texture->rgba.assign(static_cast<size_t>(diameter * diameter * 4), 0);
    const float r = diameter / 2.0f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            float from_centre = Vec2{x + 0.5f - r, y + 0.5f - r}.Length();
            float d = from_centre / r;
            if (d > 1.0f || d < inner_ratio) {
                continue;
            }
            Color c = color;
            if (outlined) {
                float from_edge = inner_ratio > 0
                                      ? std::min(r - from_centre, from_centre - inner_ratio * r)
                                      : r - from_centre;
                if (from_edge < DARK_BAND) {
                    c = {0, 0, 0, 1};
                } else if (from_edge < DARK_BAND + LIGHT_BAND) {
                    c = {1, 1, 1, 1};
                }
            }
            auto *px = &texture->rgba[static_cast<size_t>((y * diameter + x) * 4)];
            px[0] = static_cast<std::uint8_t>(c.r * 255);
            px[1] = static_cast<std::uint8_t>(c.g * 255);
            px[2] = static_cast<std::uint8_t>(c.b * 255);
            px[3] = static_cast<std::uint8_t>(c.a * 255);
        }
    }
    return Picture::FromTexture(texture, Picture::PIVOT_CENTER);
}

// A mark object drawn in the world over the difference (so zoom and pan carry it).
// On a picture it keeps its size in the picture's frame, whatever the picture's pixel count.
SceneObject *MakeMark(SceneObject &parent, const std::string &name, const Picture &picture,
                      bool shown) {
    SceneObject *mark = parent.GetEngine().CreateObject(name, &parent);
    mark->AddComponent<SpriteRenderer>()->picture = picture;
    mark->AddComponent<KeepFrameSize>();
    mark->SetActive(shown);
    return mark;
}

// A template: an object that removes itself when its animation ends.
std::function<SceneObject *(SceneObject &)>
SelfRemovingMark(const std::string &name, const Picture &picture, double seconds) {
    return [name, picture, seconds](SceneObject &parent) {
        SceneObject *mark = MakeMark(parent, name, picture, true);
        auto *remover = mark->AddComponent<HintEffect>();
        remover->Invoke("DestroyMe", seconds);
        return mark;
    };
}

// ---- the tap input object --------------------------------------------------------------------
// The tap input's object hangs on a canvas of its own so that the miss marks it spawns as its
// children are drawn over the pictures (a world object is drawn under every canvas). That canvas
// is never hidden, so the pause input keeps running while the game screen is hidden.
//
// The tap hand-off within one frame. Every-frame hooks run in creation order, so the order of the
// two AddComponent lines below is the order of the hand-off:
//   1. TapManager::OnUpdate clears the controller's touchOn and images_touch, then reads the
//      frame's touches: a touch-down sets images_touch; a recognised tap sets touchOn and latches
//      its own action_on, so one tap at a time is in flight.
//   2. PlayerController::OnUpdate, later in the same frame, acts on touchOn (the tap: hit test,
//      find, miss) or else on images_touch (a press: choose the leading picture), and releases
//      the latch once the tap was acted on.
// With the two lines swapped, every tap would be acted on one frame late.
PlayerController *BuildTapInput(Engine &engine) {
    SceneObject *marks = ui::MakeCanvas(engine, "MarksCanvas", MARKS_SORT_ORDER);
    SceneObject *object = engine.CreateObject("PlayerController", marks);
    object->AddComponent<TapManager>();                     // 1. recognises taps
    auto *input = object->AddComponent<PlayerController>(); // 2. acts on them
    input->MissClick_integrator =
        SelfRemovingMark("MissClick", RingPicture(70, 0.0f, MISS_COLOR), MISS_MARK_SECONDS);
    return input;
}

// ---- pictures and regions --------------------------------------------------------------------
// The viewport is the picture's visible window: its box is the "Image" shape a miss lands on,
// and the layer its regions must touch to be tappable; PictureWindow cuts it to the picture.
void MakeWindow(SceneObject &viewport, SceneObject *picture, int layer) {
    viewport.tag = "Image";
    viewport.layer = layer;
    auto *box = viewport.AddComponent<BoxShape2D>();
    if (auto *rect = viewport.GetComponent<RectTransform>()) {
        Rect local = rect->LocalRect();
        box->offset = local.Center();
        box->size = {local.width, local.height};
    }
    // Only the part the picture covers: the backdrop beside a letterboxed picture is no miss.
    if (auto *shown = picture ? picture->GetComponent<RectTransform>() : nullptr) {
        viewport.AddComponent<PictureWindow>()->picture = shown->RefAs<RectTransform>();
    }
}

// The marks of a region: the same three pictures on every region, drawn once per scene.
struct RegionMarks {
    Picture found = RingPicture(130, 0.68f, RING_COLOR, true);
    Picture flash = RingPicture(130, 0.55f, FLASH_COLOR, true);
    Picture hint = RingPicture(170, 0.7f, HINT_COLOR, true);
};

DiffManager *MakeRegionObject(SceneObject &picture, int slot, bool upper, int window_layer,
                              const RegionMarks &marks) {
    Engine &engine = picture.GetEngine();
    std::string side = upper ? "Up" : "Down";
    SceneObject *region = engine.CreateObject("Diff" + side + std::to_string(slot), &picture);
    region->tag = SceneTags::YES;
    region->local_position = {0, upper ? UPPER_REGION_Y : 0.0f, 0};
    auto *diff = region->AddComponent<DiffManager>();
    diff->index = slot;
    SceneObject *ring = MakeMark(*region, "FoundMark", marks.found, false);
    SceneObject *flash = MakeMark(*region, "FlashMark", marks.flash, false);
    diff->found_integration = ring->Self();
    diff->found_integration_tmp = flash->Self();
    ring->AddComponent<HintEffect>()->hint_effect =
        SelfRemovingMark("HintEffect", marks.hint, HINT_EFFECT_SECONDS);
    auto *restrict = region->AddComponent<DiffColliderRestrict>();
    restrict->layerMask = LayerBit(window_layer);
    restrict->found_integrator = ring->Self();
    return diff;
}

void BuildRegions(const GameSceneHooks &hooks, GameSceneControls &controls) {
    const RegionMarks marks;
    for (int slot = 0; slot < DIFFERENCES_PER_LEVEL; ++slot) {
        DiffManager *lower =
            MakeRegionObject(*hooks.lower_picture, slot, false, GAME_LOWER_WINDOW_LAYER, marks);
        DiffManager *upper =
            MakeRegionObject(*hooks.upper_picture, slot, true, GAME_UPPER_WINDOW_LAYER, marks);
        lower->diffManager_mirror = upper->RefAs<DiffManager>();
        upper->diffManager_mirror = lower->RefAs<DiffManager>();

        auto *down = lower->Owner()->AddComponent<DrawDiffSpriteDown>();
        down->diffManager = lower->RefAs<DiffManager>();
        down->vertices2d.resize(GAME_REGION_POINTS);
        auto *up = upper->Owner()->AddComponent<DrawDiffSpriteUP>();
        up->diffManager = upper->RefAs<DiffManager>();
        up->vertices2d.resize(GAME_REGION_POINTS);
        controls.diffSpriteDowns.push_back(down->RefAs<DrawDiffSpriteDown>());
        controls.diffSpriteUPs.push_back(up->RefAs<DrawDiffSpriteUP>());
    }
}

void BuildZoom(const GameSceneHooks &hooks, ZoomManager &zoom) {
    auto *upper = hooks.upper_frame->AddComponent<UIZoomImage>();
    auto *lower = hooks.lower_frame->AddComponent<UIZoomImage>();
    upper->mirror_object = hooks.lower_frame->Self();
    lower->mirror_object = hooks.upper_frame->Self();
    upper->Main = true;
    auto *manager = hooks.manager->GetComponent<GameManager>();
    for (UIZoomImage *picture : {upper, lower}) {
        picture->zoomManager = zoom.RefAs<ZoomManager>();
        if (manager) {
            picture->gameManager = manager->RefAs<GameManager>();
        }
        if (hooks.upper_scroll) {
            picture->scrollRect_up = hooks.upper_scroll->RefAs<ScrollView>();
        }
        if (hooks.lower_scroll) {
            picture->scrollRect_bottom = hooks.lower_scroll->RefAs<ScrollView>();
        }
    }
    zoom.uIZoom_Image = upper->RefAs<UIZoomImage>();
    zoom.scaleTo = hooks.upper_frame->local_scale * MAGNIFIED;
    zoom.seconds = ZOOM_SECONDS;
}

// ---- the game screen's buttons ---------------------------------------------------------------
void BuildGameButtons(const GameSceneHooks &hooks, GameLevelManager &level, ZoomManager &zoom) {
    Dress(MakeControl(hooks.game_canvas, "PauseButton", ui::Anchored({0, 1}, {130, 130}, {24, -24}),
                      "", CallOn(level.RefAs<GameLevelManager>(), &GameLevelManager::Pause)),
          "button_pause");
    // Bottom left, clear of the hint button at the bottom right; its value reads beside it.
    Button *magnifier = Dress(MakeControl(hooks.game_canvas, "ZoomButton",
                                          ui::Anchored({0, 0}, {150, 150}, {24, 10}), "",
                                          CallOn(zoom.RefAs<ZoomManager>(), &ZoomManager::Zoom)),
                              "button_magnifier_in");
    ui::Place beside;
    beside.anchor_min = beside.anchor_max = {1, 0.5f};
    beside.pivot = {0, 0.5f};
    beside.position = {16, 0};
    beside.size = {220, 60};
    Text *label = ui::MakeText(magnifier->Owner(), "ZoomValue", beside, "100%", 40,
                               TextAlignment::Left, {1, 1, 1, 1});
    zoom.zoom_UI = magnifier->Owner()->Self();
    zoom.zoom_value = label->RefAs<Text>();
    zoom.zoomIn_sprite = LoadScenePictureWhenDrawn("button_magnifier_in", BUTTON_COLOR);
    zoom.zoomOut_sprite = LoadScenePictureWhenDrawn("button_magnifier_out", BUTTON_COLOR);
}

// ---- the pause, win and lose screens ---------------------------------------------------------
SceneObject *BuildPauseScreen(Engine &engine) {
    SceneObject *canvas = ui::MakeCanvas(engine, "PauseCanvas", 20);
    ui::MakeImage(canvas, "Dim", ui::Fill(), {}, DIM_COLOR)->raycast_target = false;
    // The whole pause screen is the resume area: any press on it returns to the level.
    Image *resume = ui::MakeImage(canvas, "ResumeArea", ui::Fill(), {}, {1, 1, 1, 0});
    resume->raycast_target = false;
    AddUiHitShape(*resume->Owner(), RESUME_Z);
    resume->Owner()->GetComponent<BoxShape2D>()->is_trigger = true;
    // The pause sign, large: a press anywhere goes back to the level.
    ui::MakeImage(canvas, "PauseTitle", ui::Centered({320, 320}, {0, 120}),
                  LoadScenePictureWhenDrawn("button_pause", BUTTON_COLOR))
        ->raycast_target = false;
    canvas->AddComponent<PauseScreenLeave>();
    for (Button *tile : BuildPauseSettings(canvas)) {
        AddUiHitShape(*tile->Owner(), PAUSE_SETTINGS_Z);
    }
    canvas->SetActive(false);
    return canvas;
}

void BuildWinButtons(SceneObject *win_canvas, GameLevelManager &level) {
    Ref<GameLevelManager> screens = level.RefAs<GameLevelManager>();
    // On the lower, empty part of the result panel, which is centred on the screen.
    Dress(MakeControl(win_canvas, "BackButton", ui::Centered({300, 130}, {-180, -480}), "Menu",
                      CallOn(screens, &GameLevelManager::BackButton)),
          "hint_button");
    Dress(MakeControl(win_canvas, "NextButton", ui::Centered({300, 130}, {180, -480}), "Next",
                      CallOn(screens, &GameLevelManager::NextButton)),
          "hint_button");
}

// The lose screen says what happened and offers its three ways on, the replay first and widest.
SceneObject *BuildLoseScreen(Engine &engine, GameLevelManager &level) {
    SceneObject *canvas = ui::MakeCanvas(engine, "LoseCanvas", 15);
    Ref<GameLevelManager> screens = level.RefAs<GameLevelManager>();
    ui::MakeImage(canvas, "Dim", ui::Fill(), {}, DIM_COLOR);
    Image *panel = ui::MakeImage(canvas, "LosePanel", ui::Centered(LOSE_PANEL_SIZE));
    LoadScenePictureWhenShown(*panel, "panel", PANEL_FACE_COLOR);
    panel->raycast_target = false;
    Text *title = ui::MakeText(panel->Owner(), "LoseTitle", ui::Centered({800, 120}, {0, 300}),
                               "Out of lives", 72, TextAlignment::Center, PANEL_TEXT_COLOR);
    title->bold = true;
    Text *message = ui::MakeText(
        panel->Owner(), "LoseMessage", ui::Centered({760, 200}, {0, 140}),
        "All three lives on this level are spent.\nTry it again from the start, go on to "
        "the next level, or go back to the menu.",
        38, TextAlignment::Center, PANEL_TEXT_COLOR);
    message->wrap = true;
    Dress(MakeControl(canvas, "ResetButton", ui::Centered({560, 140}, {0, -60}), "Try again",
                      CallOn(screens, &GameLevelManager::ResetButton)),
          "hint_button");
    Dress(MakeControl(canvas, "FaildNextButton", ui::Centered({330, 130}, {180, -240}),
                      "Next level", CallOn(screens, &GameLevelManager::FaildNextButton)),
          "hint_button");
    Dress(MakeControl(canvas, "FaildBackButton", ui::Centered({330, 130}, {-180, -240}), "Menu",
                      CallOn(screens, &GameLevelManager::FaildBackButton)),
          "hint_button");
    canvas->SetActive(false);
    return canvas;
}

} // namespace

// ---- BuildGameSceneControls ------------------------------------------------------------------
GameSceneControls BuildGameSceneControls(Engine &engine, const GameSceneHooks &hooks) {
    GameSceneControls controls;
    if (!hooks.manager) {
        return controls;
    }
    controls.playerController = BuildTapInput(engine);
    auto *level = hooks.manager->AddComponent<GameLevelManager>();
    auto *zoom = hooks.manager->AddComponent<ZoomManager>();
    controls.gameLevelManager = level;
    controls.zoomManager = zoom;
    level->playerController = controls.playerController->RefAs<PlayerController>();

    if (hooks.upper_picture && hooks.lower_picture) {
        BuildRegions(hooks, controls);
    }
    if (hooks.upper_frame && hooks.lower_frame) {
        BuildZoom(hooks, *zoom);
    }
    if (hooks.upper_viewport && hooks.lower_viewport) {
        MakeWindow(*hooks.upper_viewport, hooks.upper_picture, GAME_UPPER_WINDOW_LAYER);
        MakeWindow(*hooks.lower_viewport, hooks.lower_picture, GAME_LOWER_WINDOW_LAYER);
    }
    if (hooks.game_canvas) {
        BuildGameButtons(hooks, *level, *zoom);
        level->game_canvas = hooks.game_canvas->Self();
    }
    controls.pause_canvas = BuildPauseScreen(engine);
    level->pause_canvas = controls.pause_canvas->Self();
    if (hooks.win_canvas) {
        BuildWinButtons(hooks.win_canvas, *level);
        level->win_canvas = hooks.win_canvas->Self();
    }
    controls.lose_canvas = BuildLoseScreen(engine, *level);
    level->lose_canvas = controls.lose_canvas->Self();
    return controls;
}
