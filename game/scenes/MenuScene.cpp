// The menu scene (build index 1), in three sections:
//   1. layout: sizes and places of the button bar, panels and dialogs
//   2. objects: button bar with logos, settings and statistics panels, black cover, quit
//      confirmation, feedback panel, the canvas activator; the diagnostics panel when asked
//   3. wiring: buttons call the surviving menu controller, looked up when pressed
#include "game/scenes/MenuScene.h"
#include "game/core/SceneTags.h"
#include "game/scenes/MenuPalette.h"

#include "engine/device/Device.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/menu/ActivateMainMenuCanvas.h"
#include "game/menu/ActivateMe.h"
#include "game/menu/DontDestroy1.h"
#include "game/menu/Feedback.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MoreGamesHandle.h"
#include "game/scenes/AdObjects.h"
#include "game/scenes/DiagnosticsPanel.h"
#include "game/scenes/ScenePictures.h"
#include "game/scenes/SettingsScreens.h"
#include "game/scenes/StatisticsPanel.h"

#include <functional>
#include <string>

namespace {

// ---- 1. layout --------------------------------------------------------------------------
namespace layout {
// Has to stay under the 200 units that GRID_BOTTOM in MenuCanvas.cpp keeps free at the foot of the
// level grid; a taller bar would cover the last row of cells.
constexpr float BAR_HEIGHT = 180;
constexpr Vec2 BAR_BUTTON_SIZE{165, 172};
// Icon and label share the button's height: 122 + 46 = 168 of 172, which leaves 4 units between
// them. Growing one means shrinking the other.
constexpr float BAR_ICON_SIZE = 122;
constexpr float BAR_LABEL_HEIGHT = 46;
// Left to right: settings, statistics, Borrik, Tessaly, feedback, quit.
constexpr float BAR_BUTTON_STEP = 175;
// Centres the six slots: the first sits 2.5 steps left of the middle (-2.5 * 175 = -437.5) and
// slot 5 lands at +437.5. A change to the step or to the number of buttons needs a new value here.
constexpr float BAR_FIRST_X = -437.5f;
constexpr float BAR_BUTTON_Y = 4;
constexpr float BUTTON_FONT_SIZE = 30;
constexpr Color BAR_LABEL_COLOUR{1, 1, 1, 1};

constexpr Vec2 PANEL_SIZE{960, 1300};
constexpr Vec2 TITLE_SIZE{800, 100};
constexpr float TITLE_Y = 540;
constexpr float TITLE_FONT_SIZE = 60;
constexpr Vec2 BACK_SIZE{160, 160};
constexpr float BACK_Y = -520;

constexpr Vec2 DIALOG_SIZE{900, 600};
constexpr Vec2 DIALOG_TEXT_SIZE{800, 200};
constexpr float DIALOG_TEXT_Y = 100;
constexpr Vec2 DIALOG_BUTTON_SIZE{260, 120};
// Half the distance between the two button centres: at 260 wide they cover 70 to 330 on either
// side of the middle, inside the dialog's half width of 450.
constexpr float DIALOG_BUTTON_X = 200;
constexpr float DIALOG_BUTTON_Y = -150;
constexpr float DIALOG_FONT_SIZE = 44;

// The surviving menu canvas is built with 0, so the bar lies over it, the panels over the bar, the
// dialogs over the panels and the black cover over them all. Keep this order, or a blocker would
// no longer shade the bar beneath it.
constexpr int BAR_SORT = 1;
constexpr int PANEL_SORT = 2;
constexpr int DIALOG_SORT = 3;
constexpr int COVER_SORT = 10;

constexpr Color BAR_COLOUR = MenuPalette::BAR;
constexpr Color PANEL_COLOUR{0.98f, 0.95f, 0.88f, 1};
constexpr Color BLOCKER_COLOUR = MenuPalette::BLOCKER;
constexpr Color BUTTON_COLOUR{1, 1, 1, 1};
constexpr Color TEXT_COLOUR = MenuPalette::TEXT;
constexpr Color COVER_COLOUR{0, 0, 0, 1};
} // namespace layout

// ---- 3. wiring helpers ------------------------------------------------------------------

// An action that calls `method` of the surviving menu controller at the moment of the press.
std::function<void()> OnMenu(void (MenuManager::*method)()) {
    // Captures the method and not the controller, so the action follows whichever instance is
    // current at the press. With no instance the press does nothing.
    return [method] {
        if (MenuManager *menu = MenuManager::menuManager_instance.Get()) {
            (menu->*method)();
        }
    };
}

// A bar button: its icon with its label under it; the whole slot takes the press.
Button *BarButton(SceneObject *bar, const std::string &name, int slot, const Picture &icon,
                  const std::string &label) {
    // Slot 0 gives -437.5, slot 2 gives -437.5 + 350 = -87.5. The x is measured from the bar's
    // middle, because the anchor is the centre of its bottom edge.
    float x = layout::BAR_FIRST_X + layout::BAR_BUTTON_STEP * static_cast<float>(slot);
    Button *button = ui::MakeButton(
        bar, name, ui::Anchored({0.5f, 0}, layout::BAR_BUTTON_SIZE, {x, layout::BAR_BUTTON_Y}), {},
        "");
    // Alpha 0 hides the button's own picture but keeps the Image in place as the area that takes
    // the press.
    button->Owner()->GetComponent<Image>()->color = {1, 1, 1, 0};
    // A logo without a label uses the full height, 172, and so reaches 3.5 units past each side of
    // its 165 wide slot. Two neighbouring logos, 175 apart, still keep 3 units between them.
    float icon_size = label.empty() ? layout::BAR_BUTTON_SIZE.y : layout::BAR_ICON_SIZE;
    Image *picture = ui::MakeImage(button->Owner(), "Icon",
                                   ui::Anchored({0.5f, 1}, {icon_size, icon_size}), icon);
    picture->preserve_aspect = true;
    // The icon lets the touch through to the button behind it; the label below does the same.
    picture->raycast_target = false;
    if (!label.empty()) {
        ui::Place under = ui::BottomBand(layout::BAR_LABEL_HEIGHT);
        ui::MakeText(button->Owner(), "Text", under, label, layout::BUTTON_FONT_SIZE,
                     TextAlignment::Center, layout::BAR_LABEL_COLOUR)
            ->raycast_target = false;
    }
    return button;
}

// ---- 2. objects -------------------------------------------------------------------------

// A tagged holder whose first child is a full-screen panel with a title and a back button.
SceneObject *MakeTaggedPanel(Engine &engine, const std::string &tag, const std::string &name,
                             const std::string &title, Button **back) {
    // The tag goes on the holder, which stays active while the panel under it is hidden. Callers
    // reach the parts by position or name: the panel must remain the holder's first child and the
    // face the panel's first child.
    SceneObject *holder = ui::MakeCanvas(engine, tag, layout::PANEL_SORT);
    holder->tag = tag;
    Image *blocker = ui::MakeImage(holder, name, ui::Fill(), {}, layout::BLOCKER_COLOUR);
    SceneObject *panel = blocker->Owner();
    Image *face = ui::MakeImage(panel, name + "Face", ui::Centered(layout::PANEL_SIZE));
    // The panel starts hidden, so its pictures are left to load when it is first shown instead of
    // adding to the scene's build time.
    LoadScenePictureWhenShown(*face, "panel_background", layout::PANEL_COLOUR);
    ui::MakeText(face->Owner(), name + "Title",
                 ui::Centered(layout::TITLE_SIZE, {0, layout::TITLE_Y}), title,
                 layout::TITLE_FONT_SIZE, TextAlignment::Center, layout::TEXT_COLOUR);
    *back = ui::MakeButton(face->Owner(), name + "Back",
                           ui::Centered(layout::BACK_SIZE, {0, layout::BACK_Y}));
    LoadScenePictureWhenShown(**back, "button_back", layout::BUTTON_COLOUR);
    // Hides the blocker, and with it the face, title and back button. The caller gets the holder
    // back and has to give the back button its action.
    panel->SetActive(false);
    return holder;
}

// Both button pointers are written without a check, so the caller must pass valid addresses. The
// buttons come back without listeners.
SceneObject *MakeDialog(SceneObject *canvas, const std::string &name, const std::string &text,
                        Button **yes, Button **no) {
    Image *blocker = ui::MakeImage(canvas, name, ui::Fill(), {}, layout::BLOCKER_COLOUR);
    // The returned object is the full-screen blocker with the face inside it, so one SetActive
    // shows or hides the shade and the dialog together.
    SceneObject *dialog = blocker->Owner();
    Image *face = ui::MakeImage(dialog, name + "Face", ui::Centered(layout::DIALOG_SIZE));
    LoadScenePictureWhenShown(*face, "panel_small", layout::PANEL_COLOUR);
    ui::MakeText(face->Owner(), name + "Text",
                 ui::Centered(layout::DIALOG_TEXT_SIZE, {0, layout::DIALOG_TEXT_Y}), text,
                 layout::DIALOG_FONT_SIZE, TextAlignment::Center, layout::TEXT_COLOUR);
    *yes = ui::MakeButton(face->Owner(), name + "Yes",
                          ui::Centered(layout::DIALOG_BUTTON_SIZE,
                                       {layout::DIALOG_BUTTON_X, layout::DIALOG_BUTTON_Y}),
                          {}, "Yes", layout::DIALOG_FONT_SIZE);
    LoadScenePictureWhenShown(**yes, "hint_button", layout::BUTTON_COLOUR);
    *no = ui::MakeButton(face->Owner(), name + "No",
                         ui::Centered(layout::DIALOG_BUTTON_SIZE,
                                      {-layout::DIALOG_BUTTON_X, layout::DIALOG_BUTTON_Y}),
                         {}, "No", layout::DIALOG_FONT_SIZE);
    LoadScenePictureWhenShown(**no, "hint_button", layout::BUTTON_COLOUR);
    dialog->SetActive(false);
    return dialog;
}

// Only the cover image is switched off; the holder with the tag and both components stays active.
void MakeBlackCover(Engine &engine) {
    SceneObject *holder = ui::MakeCanvas(engine, "Black", layout::COVER_SORT);
    holder->tag = SceneTags::BLACK;
    holder->AddComponent<DontDestroy1>();
    Image *cover = ui::MakeImage(holder, "BlackCover", ui::Fill(), {}, layout::COVER_COLOUR);
    cover->Owner()->SetActive(false);
    holder->AddComponent<ActivateMe>();
}

} // namespace

// Expects the surviving menu controller to exist already: the quit confirmation is handed to it
// once, during this build, while the button actions look it up later.
void BuildMenuScene(Engine &engine) {
    SceneObject *canvas = ui::MakeCanvas(engine, "MenuSceneCanvas", layout::BAR_SORT);
    // The bar sits on the safe area's bottom edge, clear of a home bar (the menu canvas below
    // shows the bar colour there).
    const Camera &camera = engine.MainCamera();
    const Rect safe_area = Device::Of(engine).SafeArea();
    // The safe area is in pixels counted from the top, so the space under it is the screen height
    // minus YMax, then converted to canvas units. With a height of 2400, YMax 2340 and 0.5 units
    // per pixel, the bar is raised by 60 * 0.5 = 30 units; a safe area reaching the bottom edge
    // gives 0.
    float bottom_inset =
        (static_cast<float>(camera.ScreenHeight()) - safe_area.YMax()) * camera.UnitsPerPixel();
    Image *bar =
        ui::MakeImage(canvas, "ButtonBar", ui::BottomBand(layout::BAR_HEIGHT, bottom_inset), {},
                      layout::BAR_COLOUR);
    SceneObject *b = bar->Owner();
    Button *settings =
        BarButton(b, "SettingsButton", 0, LoadScenePicture("button_settings"), "Settings");
    Button *stats = BarButton(b, "StatsButton", 1, LoadScenePicture("button_stats"), "Stats");
    Button *borrik = BarButton(b, "BorrikLogo", 2, LoadScenePicture("logo_borrik"), "");
    Button *tessaly = BarButton(b, "TessalyLogo", 3, LoadScenePicture("logo_tessaly"), "");
    Button *feedback_button =
        BarButton(b, "FeedbackButton", 4, LoadScenePicture("button_feedback"), "Feedback");
    Button *quit = BarButton(b, "QuitButton", 5, LoadScenePicture("button_quit"), "Quit");

    Button *settings_back = nullptr;
    SceneObject *settings_holder =
        MakeTaggedPanel(engine, SceneTags::SETTINGS, "SettingsPanel", "Settings", &settings_back);
    Button *stats_back = nullptr;
    SceneObject *stats_holder =
        MakeTaggedPanel(engine, SceneTags::ACIEVMENT, "StatsPanel", "Statistics", &stats_back);
    // Both lookups depend on the names MakeTaggedPanel builds, the given name and that name plus
    // "Face". The result is used unchecked, so rename them together.
    SceneObject *stats_panel = stats_holder->FindChild("StatsPanel");
    BuildStatisticsPanel(stats_holder, stats_panel, stats_panel->FindChild("StatsPanelFace"),
                         stats_back);
    MakeBlackCover(engine);

    // The quit and feedback dialogs share this canvas; each has its own blocker and starts hidden.
    SceneObject *dialogs = ui::MakeCanvas(engine, "MenuDialogs", layout::DIALOG_SORT);
    Button *quit_yes = nullptr;
    Button *quit_no = nullptr;
    SceneObject *quit_dialog =
        MakeDialog(dialogs, "QuitDialog", "Leave the game?", &quit_yes, &quit_no);
    Button *feedback_send = nullptr;
    Button *feedback_close = nullptr;
    SceneObject *feedback_panel = MakeDialog(dialogs, "FeedbackPanel", "Tell us what you think!",
                                             &feedback_send, &feedback_close);

    auto *activator =
        engine.CreateObject("ActivateMainMenuCanvas")->AddComponent<ActivateMainMenuCanvas>();
    // The settings screen binds its own back button to the menu on its first frame.
    SceneObject *settings_face = settings_holder->GetChild(0)->GetChild(0);
    // The face passed in is the first child of the holder's first child, so nothing may be
    // inserted ahead of the panel or the face. The builder returns the help object, and the
    // activator keeps a reference to it.
    activator->First_time_help =
        BuildMenuSettingsAndHelp(engine, settings_holder, settings_face, settings_back, canvas)
            ->Self();

    // ---- 3. wiring ----
    settings->AddListener(OnMenu(&MenuManager::SettingsUI));
    stats->AddListener(OnMenu(&MenuManager::AchievmentUI));
    quit->AddListener(OnMenu(&MenuManager::QuitGameMenu));
    quit_yes->AddListener(OnMenu(&MenuManager::QuitGame));
    quit_no->AddListener(OnMenu(&MenuManager::CancelQuitMenu));
    // The controller survives; the confirmation is this scene's, so it is handed over each time.
    if (MenuManager *menu = MenuManager::menuManager_instance.Get()) {
        // This runs once per build and has no later retry: with no controller at this moment, the
        // dialog stays unassigned, although the listeners above would still find a controller
        // created afterwards.
        menu->quit_Game = quit_dialog->Self();
    }

    // Placed on the bar, which this code leaves active, as is the feedback component below. Each
    // logo's listener carries its own store address, so one component serves both.
    auto *more_games = b->AddComponent<MoreGamesHandle>();
    Ref<MoreGamesHandle> games = more_games->RefAs<MoreGamesHandle>();
    borrik->AddListener(CallOn(games, &MoreGamesHandle::ClickOnBorrik, BORRIK_STORE_URL));
    tessaly->AddListener(CallOn(games, &MoreGamesHandle::ClickOnTessaly, TESSALY_STORE_URL));

    // Kept apart from the panel it opens, since that panel is inactive until the button is
    // pressed.
    auto *feedback = b->AddComponent<Feedback>();
    feedback->feedback_main_panel = feedback_panel->Self();
    feedback_button->AddListener(CallOn(feedback->RefAs<Feedback>(), &Feedback::OpenFeedback));
    Ref<SceneObject> panel_ref = feedback_panel->Self();
    // Holds a reference instead of the raw pointer, and the helper acts only if the panel is still
    // present. Both dialog buttons share this one action.
    auto close_feedback = [panel_ref] { SetActiveIfPresent(panel_ref, false); };
    feedback_send->AddListener(close_feedback);
    feedback_close->AddListener(close_feedback);

    DiagnosticsPanel::BuildIfRequested(engine);
    BuildAdPacer(engine);
}
