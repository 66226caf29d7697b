// The settings and help screens, in four sections:
//   1. layout: sizes, places and colours, touch targets of at least 48 dp (144 units: a phone
//      360 dp wide shows the 1080 canvas units at 3 units per dp)
//   2. parts: toggle tiles, the help pager and its indicators, the theme window
//   3. the menu's settings panel, help button and first-run help
//   4. the pause screen's settings
#include "game/scenes/SettingsScreens.h"

#include "engine/device/Device.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/DeferredPicture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/SceneTags.h"
#include "game/menu/FirstTimeHelp.h"
#include "game/menu/FirstTimeManager.h"
#include "game/menu/OrderHelpScreens.h"
#include "game/menu/Swipe.h"
#include "game/scenes/MenuPalette.h"
#include "game/scenes/ScenePictures.h"
#include "game/scenes/SceneSounds.h"
#include "game/settings/MusicTheme.h"
#include "game/settings/Settings_Manager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// ---- 1. layout --------------------------------------------------------------------------
namespace layout {
constexpr float MIN_TOUCH = 144;
constexpr int HELP_PAGES = 9;
constexpr float PAGE_WIDTH = 1080;
constexpr float PAGE_HEIGHT = 1500;
// The band of the help's buttons above the pages, and of the indicators below them.
constexpr float HELP_TOP = 170;
constexpr float HELP_BOTTOM = 190;
constexpr float HELP_TITLE_FONT_SIZE = 60;
constexpr Vec2 HELP_BUTTON_SIZE{MIN_TOUCH, MIN_TOUCH};
constexpr Vec2 HELP_BUTTON_POSITION{-16, -13};
// Nine indicators across 1080 units: each as wide as a ninth allows, as tall as a touch target.
constexpr Vec2 INDICATOR_SIZE{118, MIN_TOUCH};
constexpr Vec2 DOT_SIZE{44, 44};
constexpr float SCROLL_BAR_HEIGHT = 8;

constexpr Vec2 MENU_TILE_SIZE{420, 190};
constexpr float MENU_TILE_X = 220;
constexpr float MENU_TILE_ROWS[4] = {360, 150, -60, -270};
constexpr Vec2 ICON_SIZE{110, 110};
constexpr float ICON_Y = 28;
constexpr Vec2 LABEL_SIZE{400, 56};
constexpr float LABEL_Y = -62;
constexpr float LABEL_FONT_SIZE = 40;

constexpr Vec2 THEME_FACE_SIZE{820, 760};
constexpr Vec2 THEME_TITLE_SIZE{600, 90};
constexpr float THEME_TITLE_Y = 290;
constexpr Vec2 THEME_OPTION_SIZE{600, MIN_TOUCH};
constexpr float THEME_OPTION_Y[3] = {130, -40, -210};
constexpr Vec2 THEME_CLOSE_POSITION{-20, -20};

constexpr Vec2 PAUSE_TILE_SIZE{300, 220};
constexpr float PAUSE_TILE_X = 340;
// Above the screen's bottom edge (inside the safe area), clear of the pause sign in the middle.
constexpr float PAUSE_TILE_BOTTOM = 180;
constexpr Vec2 PAUSE_HINT_SIZE{1000, 70};
constexpr float PAUSE_HINT_GAP = 40;

constexpr int HELP_SORT = 4;

constexpr Color HELP_BACKDROP{0.29f, 0.21f, 0.69f, 1};
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color DOT_COLOUR{1, 1, 1, 0.6f};
constexpr Color CURRENT_DOT_COLOUR{1.0f, 0.78f, 0.25f, 1};
constexpr Color BAR_TRACK{1, 1, 1, 0.15f};
constexpr Color BAR_HANDLE{1, 1, 1, 0.5f};
constexpr Color TILE_COLOUR{0.93f, 0.90f, 0.98f, 1};
constexpr Color PAUSE_TILE_COLOUR{0.95f, 0.95f, 0.98f, 1};
constexpr Color OFF_COLOUR{0.85f, 0.15f, 0.2f, 1};
constexpr Color THEME_COLOUR{0.98f, 0.95f, 0.88f, 1};
constexpr Color THEME_PICKED{1.0f, 0.78f, 0.25f, 1};
constexpr Color TEXT_COLOUR = MenuPalette::TEXT;
} // namespace layout

// ---- 2. parts ---------------------------------------------------------------------------

// A settings tile: its object's name, icon, label and the screen's operation it calls.
struct SettingsTile {
    const char *name, *icon, *label;
    void (Settings_Manager::*action)();
    bool has_marker = true;
};
// The five toggles in the order of the off markers (Settings_Manager::offs); the pause screen
// has the first three.
const SettingsTile TOGGLES[] = {
    {"SoundEffectsToggle", "icon_sound", "Sound effects", &Settings_Manager::SFXSoundsConfig},
    {"MusicToggle", "icon_music", "Music", &Settings_Manager::MusicConfig},
    {"VibrationToggle", "icon_vibration", "Vibration", &Settings_Manager::ViabrationConfig},
    {"DoubleTapToggle", "icon_double_tap", "Double tap", &Settings_Manager::TabConfig},
    {"CountersToggle", "icon_counters", "Counters", &Settings_Manager::CountersConfig},
};
constexpr int PAUSE_TOGGLES = 3;

struct Tile {
    Button *button = nullptr;
    SceneObject *off = nullptr;
};

// A tile: icon, a label and, for a setting, the off marker over the icon (hidden while on).
Tile MakeTile(SceneObject *parent, const std::string &name, const std::string &icon,
              const std::string &label, const ui::Place &place, Color colour,
              bool with_off_marker = true) {
    Tile tile;
    // Tiles sit on panels that open later: their art is decoded when first shown.
    tile.button = ui::MakeButton(parent, name, place);
    LoadScenePictureWhenShown(*tile.button, "settings_tile", colour);
    SceneObject *t = tile.button->Owner();
    Image *picture =
        ui::MakeImage(t, name + "Icon", ui::Centered(layout::ICON_SIZE, {0, layout::ICON_Y}));
    LoadScenePictureWhenShown(*picture, icon, layout::TEXT_COLOUR);
    picture->preserve_aspect = true;
    picture->raycast_target = false;
    if (with_off_marker) {
        Image *off = ui::MakeImage(picture->Owner(), name + "Off", ui::Fill());
        LoadScenePictureWhenShown(*off, "off_marker", layout::OFF_COLOUR);
        off->raycast_target = false;
        tile.off = off->Owner();
        tile.off->SetActive(false);
    }
    Text *text =
        ui::MakeText(t, name + "Label", ui::Centered(layout::LABEL_SIZE, {0, layout::LABEL_Y}),
                     label, layout::LABEL_FONT_SIZE, TextAlignment::Center, layout::TEXT_COLOUR);
    text->raycast_target = false;
    return tile;
}

// Where the pages and the indicators go inside the help's safe area: the pages as tall as the
// screen allows up to their own height, the two together in the middle under the buttons' band.
struct HelpPlaces {
    ui::Place pager;
    ui::Place indicators;
};

HelpPlaces PlaceHelp(float safe_height) {
    float room = safe_height - layout::HELP_TOP - layout::HELP_BOTTOM;
    float page_height = std::min(layout::PAGE_HEIGHT, room);
    float top = layout::HELP_TOP + (room - page_height) / 2;
    return {ui::Anchored({0.5f, 1}, {layout::PAGE_WIDTH, page_height}, {0, -top}),
            ui::Anchored({0.5f, 1}, {layout::PAGE_WIDTH, layout::HELP_BOTTOM},
                         {0, -(top + page_height)})};
}

// The pager: pages side by side in a horizontal scroll view, the Swipe on its content.
Swipe *MakePager(SceneObject *safe, const ui::Place &place) {
    ScrollView *view = ui::MakeScrollView(safe, "HelpPager", place, true, false);
    SceneObject *strip = view->content->Owner();
    strip->name = "HelpPages";
    view->content->size_delta = {layout::PAGE_WIDTH * layout::HELP_PAGES, 0};
    for (int k = 0; k < layout::HELP_PAGES; ++k) {
        float n = static_cast<float>(layout::HELP_PAGES);
        ui::Place page;
        page.anchor_min = {static_cast<float>(k) / n, 0};
        page.anchor_max = {static_cast<float>(k + 1) / n, 1};
        page.size = {0, 0};
        std::string number = std::to_string(k + 1);
        Image *picture = ui::MakeImage(strip, "HelpPage" + number, page, {}, layout::WHITE);
        picture->preserve_aspect = true;
        // Decoded when the help first opens: most starts never show it.
        picture->Owner()->AddComponent<DeferredPicture>()->load = [number] {
            return LoadScenePicture("help_" + number, layout::HELP_BACKDROP);
        };
    }
    auto *swipe = strip->AddComponent<Swipe>();
    strip->AddComponent<OrderHelpScreens>();
    swipe->colors = {layout::DOT_COLOUR, layout::CURRENT_DOT_COLOUR};
    ScrollBar *bar =
        ui::MakeScrollBar(view->Owner(), "HelpScrollBar", ui::BottomBand(layout::SCROLL_BAR_HEIGHT),
                          view, ScrollBar::Direction::LeftToRight);
    bar->Owner()->GetComponent<Image>()->color = layout::BAR_TRACK;
    bar->handle->Owner()->GetComponent<Image>()->color = layout::BAR_HANDLE;
    swipe->scrollbar = bar->Owner()->Self();
    return swipe;
}

// The row of page indicators: indicator k is a button whose first child is its dot.
void MakeIndicators(SceneObject *safe, const ui::Place &place, Swipe *swipe) {
    SceneObject *row = ui::MakePanel(safe, "HelpIndicators", place);
    float first_x = -layout::INDICATOR_SIZE.x * (layout::HELP_PAGES - 1) / 2.0f;
    Ref<Swipe> pager = swipe->RefAs<Swipe>();
    for (int k = 0; k < layout::HELP_PAGES; ++k) {
        float x = first_x + layout::INDICATOR_SIZE.x * static_cast<float>(k);
        Button *indicator = ui::MakeButton(row, "HelpIndicator" + std::to_string(k + 1),
                                           ui::Centered(layout::INDICATOR_SIZE, {x, 0}), {}, "");
        indicator->Owner()->GetComponent<Image>()->color = {1, 1, 1, 0};
        Image *dot = ui::MakeImage(indicator->Owner(), "Dot", ui::Centered(layout::DOT_SIZE), {},
                                   layout::DOT_COLOUR);
        LoadScenePictureWhenShown(*dot, "help_dot", layout::WHITE);
        dot->raycast_target = false;
        Ref<Button> self = indicator->RefAs<Button>();
        indicator->AddListener([pager, self] {
            if (Swipe *s = pager.Get()) {
                s->WichBtnClicked(self.Get());
            }
        });
    }
    swipe->scrollSnapPoints = row->Self();
}

// The theme window over the settings face: three theme buttons and a close button.
SceneObject *MakeThemeWindow(SceneObject *settings_panel) {
    Image *dim =
        ui::MakeImage(settings_panel, "MusicThemeWindow", ui::Fill(), {}, MenuPalette::BLOCKER);
    SceneObject *window = dim->Owner();
    Image *face = ui::MakeImage(window, "MusicThemeFace", ui::Centered(layout::THEME_FACE_SIZE));
    LoadScenePictureWhenShown(*face, "panel_small", layout::THEME_COLOUR);
    SceneObject *f = face->Owner();
    ui::MakeText(f, "MusicThemeTitle",
                 ui::Centered(layout::THEME_TITLE_SIZE, {0, layout::THEME_TITLE_Y}), "Music theme",
                 layout::LABEL_FONT_SIZE * 1.3f, TextAlignment::Center, layout::TEXT_COLOUR);
    auto *theme = window->AddComponent<MusicTheme>();
    theme->original_color = layout::WHITE;
    theme->press_color = layout::THEME_PICKED;
    Ref<MusicTheme> ref = theme->RefAs<MusicTheme>();
    void (MusicTheme::*picks[3])() = {&MusicTheme::Option1, &MusicTheme::Option2,
                                      &MusicTheme::Option3};
    Ref<Image> *options[3] = {&theme->option1, &theme->option2, &theme->option3};
    for (int i = 0; i < 3; ++i) {
        Button *option =
            ui::MakeButton(f, SceneSounds::THEME_LABELS[i] + std::string("Theme"),
                           ui::Centered(layout::THEME_OPTION_SIZE, {0, layout::THEME_OPTION_Y[i]}),
                           {}, SceneSounds::THEME_LABELS[i], layout::LABEL_FONT_SIZE);
        LoadScenePictureWhenShown(*option, "hint_button", layout::WHITE);
        option->AddListener(CallOn(ref, picks[i]));
        *options[i] = option->Owner()->GetComponent<Image>()->RefAs<Image>();
    }
    theme->SwitchButtomColor(0);
    Button *close = ui::MakeButton(
        f, "MusicThemeCloseButton",
        ui::Anchored({1, 1}, {layout::MIN_TOUCH, layout::MIN_TOUCH}, layout::THEME_CLOSE_POSITION));
    LoadScenePictureWhenShown(*close, "button_close", {0.6f, 0.6f, 0.6f, 1});
    close->AddListener(CallOn(ref, &MusicTheme::CloseWindow));
    window->SetActive(false);
    return window;
}

} // namespace

HelpPanelParts BuildHelpPanel(Engine &engine) {
    HelpPanelParts parts;
    SceneObject *canvas = ui::MakeCanvas(engine, "HelpCanvas", layout::HELP_SORT);
    // The panel's backdrop catches every touch, so nothing under the help reacts.
    Image *backdrop = ui::MakeImage(canvas, "HelpPanel", ui::Fill(), {}, layout::HELP_BACKDROP);
    parts.panel = backdrop->Owner();
    parts.panel->tag = SceneTags::HELP;
    SceneObject *safe = ui::MakePanel(parts.panel, "HelpSafeArea", ui::Fill());
    ui::ApplySafeArea(*safe->GetComponent<RectTransform>(), Device::Of(engine).SafeArea(),
                      engine.MainCamera());
    ui::MakeText(safe, "HelpTitle", ui::TopBand(layout::HELP_TOP), "How to play",
                 layout::HELP_TITLE_FONT_SIZE, TextAlignment::Center, layout::WHITE)
        ->bold = true;
    const Camera &camera = engine.MainCamera();
    HelpPlaces places = PlaceHelp(Device::Of(engine).SafeArea().height * camera.UnitsPerPixel());
    MakeIndicators(safe, places.indicators, MakePager(safe, places.pager));
    ui::Place corner = ui::Anchored({1, 1}, layout::HELP_BUTTON_SIZE, layout::HELP_BUTTON_POSITION);
    parts.back_button = ui::MakeButton(safe, "HelpBackButton", corner);
    LoadScenePictureWhenShown(*parts.back_button, "button_back", layout::WHITE);
    parts.close_button = ui::MakeButton(safe, "HelpCloseButton", corner);
    LoadScenePictureWhenShown(*parts.close_button, "button_close", layout::WHITE);
    parts.close_button->Owner()->SetActive(false);
    parts.panel->SetActive(false);
    return parts;
}

// ---- 3. the menu's settings panel, help button and first-run help ----------------------

SceneObject *BuildMenuSettingsAndHelp(Engine &engine, SceneObject *settings_holder,
                                      SceneObject *face, Button *settings_back,
                                      SceneObject *menu_scene_canvas) {
    HelpPanelParts help = BuildHelpPanel(engine);
    auto *settings = settings_holder->AddComponent<Settings_Manager>();
    Ref<Settings_Manager> screen = settings->RefAs<Settings_Manager>();
    SceneObject *menu = engine.FindWithTag(SceneTags::MENU);

    std::vector<SettingsTile> rows(std::begin(TOGGLES), std::end(TOGGLES));
    rows.push_back({"MusicThemeButton", "icon_theme", "Music theme",
                    &Settings_Manager::MusicTypeConfig, false});
    rows.push_back(
        {"SettingsHelpButton", "icon_help", "Help", &Settings_Manager::HelpScreen, false});
    for (size_t i = 0; i < std::size(rows); ++i) {
        const SettingsTile &row = rows[i];
        bool alone = i + 1 == std::size(rows) && i % 2 == 0; // the last of an odd count, centred
        float x = alone ? 0 : (i % 2 == 0 ? -layout::MENU_TILE_X : layout::MENU_TILE_X);
        Tile tile =
            MakeTile(face, row.name, row.icon, row.label,
                     ui::Centered(layout::MENU_TILE_SIZE, {x, layout::MENU_TILE_ROWS[i / 2]}),
                     layout::TILE_COLOUR, row.has_marker);
        tile.button->AddListener(CallOn(screen, row.action));
        if (tile.off) {
            settings->offs.push_back(tile.off->Self());
        }
    }
    SceneObject *panel = settings_holder->GetChild(0);
    settings->musicTheme = MakeThemeWindow(panel)->Self();
    settings->SettingsCanvas = panel->Self();
    settings->HelpCanvas = help.panel->Self();
    settings->MenuCanvas = menu ? menu->Self() : Ref<SceneObject>();
    settings->back_firstTime = help.close_button->Owner()->Self();
    settings->firsttime_help = help.panel->Self();
    settings->Back_Buttom = settings_back->RefAs<Button>();
    help.back_button->AddListener(CallOn(screen, &Settings_Manager::CloseHelpScreen));
    help.close_button->AddListener(CallOn(screen, &Settings_Manager::CloseFirstTimeHelpScreen));

    auto *first_time = engine.CreateObject("FirstTimeManager")->AddComponent<FirstTimeManager>();
    first_time->firsttiemhelp = help.panel->Self();
    first_time->Help_canvas = help.panel->Self();
    first_time->back_firstTime = help.close_button->Owner()->Self();
    first_time->Menu = menu ? menu->Self() : Ref<SceneObject>();

    // The menu's help button, top right over the menu's title bar, inside the safe area. Opened
    // from the menu, the help closes with the first-run close button, back to the menu.
    const Camera &camera = engine.MainCamera();
    float top_inset = Device::Of(engine).SafeArea().y * camera.UnitsPerPixel();
    Button *help_button = ui::MakeButton(
        menu_scene_canvas, "HelpButton",
        ui::Anchored({1, 1}, layout::HELP_BUTTON_SIZE,
                     {layout::HELP_BUTTON_POSITION.x, layout::HELP_BUTTON_POSITION.y - top_inset}),
        LoadScenePicture("icon_help", layout::WHITE));
    Ref<SceneObject> close = help.close_button->Owner()->Self();
    help_button->AddListener([close] { SetActiveIfPresent(close, true); });
    help_button->Owner()->AddComponent<FirstTimeHelp>();
    return help.panel;
}

// ---- 4. the pause screen's settings ------------------------------------------------------

std::vector<Button *> BuildPauseSettings(SceneObject *pause_canvas) {
    auto *settings = pause_canvas->AddComponent<Settings_Manager>();
    settings->pause_screen = true;
    Ref<Settings_Manager> screen = settings->RefAs<Settings_Manager>();
    Engine &engine = pause_canvas->GetEngine();
    const Camera &camera = engine.MainCamera();
    float bottom_inset =
        (static_cast<float>(camera.ScreenHeight()) - Device::Of(engine).SafeArea().YMax()) *
        camera.UnitsPerPixel();
    std::vector<Button *> tiles;
    for (int i = 0; i < PAUSE_TOGGLES; ++i) {
        const SettingsTile &row = TOGGLES[i];
        Vec2 at{layout::PAUSE_TILE_X * static_cast<float>(i - 1),
                layout::PAUSE_TILE_BOTTOM + bottom_inset};
        Tile tile = MakeTile(pause_canvas, row.name, row.icon, row.label,
                             ui::Anchored({0.5f, 0}, layout::PAUSE_TILE_SIZE, at),
                             layout::PAUSE_TILE_COLOUR);
        tile.button->AddListener(CallOn(screen, row.action));
        settings->offs.push_back(tile.off->Self());
        tiles.push_back(tile.button);
    }
    // The rest of the pause screen resumes the level; the line says so above the tiles.
    Vec2 hint_at{0, layout::PAUSE_TILE_BOTTOM + bottom_inset + layout::PAUSE_TILE_SIZE.y +
                        layout::PAUSE_HINT_GAP};
    ui::MakeText(
        pause_canvas, "PauseHint", ui::Anchored({0.5f, 0}, layout::PAUSE_HINT_SIZE, hint_at),
        "Tap anywhere else to go on", layout::LABEL_FONT_SIZE, TextAlignment::Center, layout::WHITE)
        ->raycast_target = false;
    return tiles;
}
