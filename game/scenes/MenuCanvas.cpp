// The surviving menu canvas, in three sections:
//   1. layout: sizes and places of the menu canvas and the cell
//   2. the level cell template
//   3. the surviving menu canvas: visible part, label, tabs, grid with logo, reset dialog; and
//      the menu controller bound to it
// Buttons of surviving objects call the surviving controllers, so they keep working after the
// menu scene is loaded again.
#include "game/scenes/MenuCanvas.h"
#include "game/core/SceneTags.h"
#include "game/scenes/MenuPalette.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/content/LevelPreviewDisplayer.h"
#include "game/core/DiffStarManager.h"
#include "game/menu/DontDestroy.h"
#include "game/menu/LevelIndex.h"
#include "game/menu/LevelsTabManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/ResetUIConfig.h"
#include "game/menu/SafeArea.h"
#include "game/scenes/ScenePictures.h"

#include <string>

namespace {

// ---- 1. layout --------------------------------------------------------------------------
namespace layout {
constexpr float TOP_BAR_HEIGHT = 150;
constexpr float LABEL_TOP = 150;
constexpr Vec2 LABEL_SIZE{1000, 70};
constexpr float LABEL_FONT_SIZE = 44;
constexpr float TABS_TOP = 230;
constexpr Vec2 TAB_SIZE{300, 110};
constexpr float TAB_GAP = 30;
constexpr float TAB_FONT_SIZE = 40;
// The tab art carries its icon in the middle: the label reads under the tab.
constexpr Vec2 TAB_LABEL_SIZE{300, 56};
constexpr float TAB_LABEL_GAP = 4;
constexpr float GRID_TOP = 420;
// Room at the bottom for the menu scene's button bar.
constexpr float GRID_BOTTOM = 200;
constexpr Vec2 CELL_SIZE{320, 380};
constexpr Vec2 CELL_SPACING{20, 24};
constexpr int GRID_COLUMNS = 3;
constexpr float GRID_PADDING = 20;
// Medal and number over the preview's top corners, the strip below it.
constexpr Vec2 MEDAL_SIZE{90, 90};
constexpr Vec2 MEDAL_POSITION{100, 140};
constexpr Vec2 STRIP_SIZE{280, 55};
constexpr Vec2 STRIP_POSITION{0, -120};
constexpr Vec2 NUMBER_SIZE{120, 60};
constexpr Vec2 NUMBER_POSITION{-100, 140};
constexpr float NUMBER_FONT_SIZE = 40;
constexpr Vec2 NUMBER_BACKING_SIZE{96, 56};
constexpr Color NUMBER_BACKING_COLOUR{1, 1, 1, 0.9f};

constexpr Vec2 DIALOG_SIZE{900, 600};
constexpr Vec2 DIALOG_BUTTON_SIZE{160, 160};
constexpr float DIALOG_BUTTON_X = 200;
constexpr float DIALOG_BUTTON_Y = -150;
constexpr Vec2 DIALOG_TEXT_SIZE{800, 200};
constexpr float DIALOG_TEXT_Y = 100;
constexpr float DIALOG_FONT_SIZE = 44;

constexpr float TITLE_FONT_SIZE = 64;
constexpr Color TITLE_COLOUR{1, 1, 1, 1};
constexpr Color BACKGROUND{0.93f, 0.90f, 0.98f, 1};
constexpr Color BAR_COLOUR = MenuPalette::BAR;
constexpr Color CELL_COLOUR{1, 1, 1, 1};
constexpr Color BLOCKER_COLOUR = MenuPalette::BLOCKER;
constexpr Color TEXT_COLOUR = MenuPalette::TEXT;
} // namespace layout

constexpr int FOUND_STATES = 6;
const char *const MEDAL_PICTURES[4] = {"medal_none", "medal_bronze", "medal_silver", "medal_gold"};

LevelsTabManager *Tabs() {
    DontDestroy *canvas = DontDestroy::dontDestroy_instance.Get();
    return canvas ? canvas->Owner()->GetComponent<LevelsTabManager>() : nullptr;
}

// ---- 2. the level cell template ---------------------------------------------------------

DiffStarManager *MakeFoundStrip(SceneObject *cell) {
    SceneObject *strip_object =
        ui::MakePanel(cell, "Stars", ui::Centered(layout::STRIP_SIZE, layout::STRIP_POSITION));
    auto *strip = strip_object->AddComponent<DiffStarManager>();
    for (int i = 0; i < FOUND_STATES; ++i) {
        std::string state = "found_" + std::to_string(i);
        // The strip shows once a level has been played: its art is decoded then.
        Image *picture = ui::MakeImage(strip_object, state, ui::Fill());
        LoadScenePictureWhenShown(*picture, state, {0.95f, 0.8f, 0.3f, 1});
        picture->raycast_target = false;
        strip->stars.push_back(picture->Owner()->Self());
    }
    return strip;
}

} // namespace

SceneObject *BuildLevelCell(SceneObject *parent) {
    Button *button = ui::MakeButton(parent, "LevelCell", ui::Centered(layout::CELL_SIZE),
                                    LoadScenePicture("cell_background", layout::CELL_COLOUR));
    SceneObject *cell = button->Owner();
    auto *index = cell->AddComponent<LevelIndex>();

    // The grid builder puts the level's preview on the cell's own image; until then the card.
    cell->GetComponent<Image>()->preserve_aspect = true;

    Image *medal =
        ui::MakeImage(cell, "Medal", ui::Centered(layout::MEDAL_SIZE, layout::MEDAL_POSITION));
    medal->raycast_target = false;
    for (int i = 0; i < 4; ++i) {
        index->medal[static_cast<size_t>(i)] = LoadScenePicture(MEDAL_PICTURES[i]);
    }
    medal->picture = index->medal[0];
    index->medal_UI = medal->Owner()->Self();
    medal->Owner()->SetActive(false);

    DiffStarManager *strip = MakeFoundStrip(cell);
    index->star_UI = strip->Owner()->Self();
    strip->Owner()->SetActive(false);

    // A light pill behind the number, so it reads on dark previews too.
    ui::MakeImage(cell, "NumberBacking",
                  ui::Centered(layout::NUMBER_BACKING_SIZE, layout::NUMBER_POSITION),
                  LoadScenePicture("number_backing", layout::NUMBER_BACKING_COLOUR))
        ->raycast_target = false;
    Text *number =
        ui::MakeText(cell, "Number", ui::Centered(layout::NUMBER_SIZE, layout::NUMBER_POSITION), "",
                     layout::NUMBER_FONT_SIZE, TextAlignment::Center, layout::TEXT_COLOUR);
    number->bold = true;
    index->level_number_text = number->Owner()->Self();
    return cell;
}

namespace {

// ---- 3. the surviving menu canvas -------------------------------------------------------

// A tab: its picture with the label under it; a press calls `show` on the surviving tab manager.
Button *MakeTab(SceneObject *parent, const std::string &name, const std::string &picture,
                const std::string &label, float x, void (LevelsTabManager::*show)()) {
    Button *tab = ui::MakeButton(
        parent, name, ui::Anchored({0.5f, 1}, layout::TAB_SIZE, {x, -layout::TABS_TOP}),
        LoadScenePicture(picture, {1, 1, 1, 1}), label, layout::TAB_FONT_SIZE);
    if (SceneObject *text = tab->Owner()->FindChild("Text")) {
        ui::Place under;
        under.anchor_min = under.anchor_max = {0.5f, 0};
        under.pivot = {0.5f, 1};
        under.position = {0, -layout::TAB_LABEL_GAP};
        under.size = layout::TAB_LABEL_SIZE;
        ui::AddRect(*text, under);
    }
    tab->AddListener([show] {
        if (LevelsTabManager *t = Tabs()) {
            (t->*show)();
        }
    });
    return tab;
}

void MakeTabs(SceneObject *main_menu, LevelsTabManager *tabs) {
    float step = layout::TAB_SIZE.x + layout::TAB_GAP;
    Button *all = MakeTab(main_menu, "AllTab", "tab_all_normal", "All", -step,
                          &LevelsTabManager::ShowAllLevels);
    Button *unsolved = MakeTab(main_menu, "UnsolvedTab", "tab_unsolved_normal", "Unsolved", 0,
                               &LevelsTabManager::ShowUnsolvedLevels);
    Button *completed = MakeTab(main_menu, "CompletedTab", "tab_completed_normal", "Completed",
                                step, &LevelsTabManager::ShowCompleteLevels);
    tabs->All = all->Owner()->Self();
    tabs->Unsolved = unsolved->Owner()->Self();
    tabs->Compled = completed->Owner()->Self();
}

SceneObject *MakeGrid(SceneObject *main_menu, LevelsTabManager *tabs) {
    ScrollView *scroll =
        ui::MakeScrollView(main_menu, "LevelsScroll",
                           ui::Fill(0, 0, layout::GRID_TOP, layout::GRID_BOTTOM), false, true);
    SceneObject *content = scroll->content->Owner();
    content->tag = SceneTags::CONTENT;
    GridLayout *grid =
        ui::AddGrid(content, layout::CELL_SIZE, layout::CELL_SPACING, layout::GRID_COLUMNS);
    grid->center_horizontally = true;
    grid->padding = {layout::GRID_PADDING, layout::GRID_PADDING, layout::GRID_PADDING,
                     layout::GRID_PADDING};

    // The logo takes the grid's first place; it is no level, so no tab lists it. The tabs hide
    // and show the logo while cells are added: it sits in a slot that is never hidden, so the
    // grid keeps every cell in its place meanwhile (a hidden grid child gives up its place).
    SceneObject *logo_slot = ui::MakePanel(content, "LogoSlot", ui::Centered(layout::CELL_SIZE));
    Image *logo = ui::MakeImage(logo_slot, "Logo", ui::Fill(),
                                LoadScenePicture("app_icon", layout::BAR_COLOUR));
    logo->preserve_aspect = true;
    logo->raycast_target = false;
    logo->Owner()->tag = SceneTags::LOGO;

    auto *builder = content->AddComponent<LevelPreviewDisplayer>();
    builder->level_prefab = BuildLevelCell;
    tabs->content = content->Self();
    tabs->logo = logo->Owner()->Self();
    return content;
}

SceneObject *MakeResetDialog(SceneObject *visible) {
    Image *blocker = ui::MakeImage(visible, "ResetBlocker", ui::Fill(), {}, layout::BLOCKER_COLOUR);
    Image *dialog = ui::MakeImage(visible, "ResetDialog", ui::Centered(layout::DIALOG_SIZE));
    LoadScenePictureWhenShown(*dialog, "panel_small", layout::CELL_COLOUR);
    SceneObject *d = dialog->Owner();
    ui::MakeText(d, "ResetText", ui::Centered(layout::DIALOG_TEXT_SIZE, {0, layout::DIALOG_TEXT_Y}),
                 "Play this level again from the start?", layout::DIALOG_FONT_SIZE,
                 TextAlignment::Center, layout::TEXT_COLOUR);
    Button *reset = ui::MakeButton(d, "ResetButton",
                                   ui::Centered(layout::DIALOG_BUTTON_SIZE,
                                                {layout::DIALOG_BUTTON_X, layout::DIALOG_BUTTON_Y}));
    LoadScenePictureWhenShown(*reset, "button_reset", {0.9f, 0.4f, 0.4f, 1});
    Button *close =
        ui::MakeButton(d, "ResetCloseButton",
                       ui::Centered(layout::DIALOG_BUTTON_SIZE,
                                    {-layout::DIALOG_BUTTON_X, layout::DIALOG_BUTTON_Y}));
    LoadScenePictureWhenShown(*close, "button_back", {0.6f, 0.6f, 0.6f, 1});

    auto *config = d->AddComponent<ResetUIConfig>();
    config->reset = reset->RefAs<Button>();
    config->blocker = blocker->Owner()->Self();
    close->AddListener(CallOn(config->RefAs<ResetUIConfig>(), &ResetUIConfig::Close));
    blocker->Owner()->SetActive(false);
    d->SetActive(false);
    return d;
}

} // namespace

SceneObject *BuildMenuCanvas(Engine &engine) {
    SceneObject *canvas = ui::MakeCanvas(engine, "Menu", 0);
    canvas->tag = SceneTags::MENU;
    // The tab manager sits on the canvas itself, which stays active in every scene, so the tab
    // lists follow the cells' refreshes while the game scene is on screen.
    auto *tabs = canvas->AddComponent<LevelsTabManager>();
    auto *keeper = canvas->AddComponent<DontDestroy>();

    // The bars' colour runs on under a notch and a home bar, outside the safe area.
    ui::MakeImage(canvas, "Backdrop", ui::Fill(), {}, layout::BAR_COLOUR)->raycast_target = false;
    SceneObject *visible = ui::MakePanel(canvas, "SafeArea", ui::Fill());
    visible->AddComponent<SafeArea>();
    SceneObject *main_menu = ui::MakePanel(visible, "MainMenu", ui::Fill());
    ui::MakeImage(main_menu, "Background", ui::Fill(), {}, layout::BACKGROUND)->raycast_target =
        false;
    Image *top_bar = ui::MakeImage(main_menu, "TopBar", ui::TopBand(layout::TOP_BAR_HEIGHT), {},
                                   layout::BAR_COLOUR);
    Text *title =
        ui::MakeText(top_bar->Owner(), "Title", ui::Fill(), "Glimmerfold", layout::TITLE_FONT_SIZE,
                     TextAlignment::Center, layout::TITLE_COLOUR);
    title->bold = true;
    Text *label =
        ui::MakeText(main_menu, "LevelsRemaining",
                     ui::Anchored({0.5f, 1}, layout::LABEL_SIZE, {0, -layout::LABEL_TOP}), "",
                     layout::LABEL_FONT_SIZE, TextAlignment::Center, layout::TEXT_COLOUR);
    MakeTabs(main_menu, tabs);
    SceneObject *content = MakeGrid(main_menu, tabs);
    MakeResetDialog(visible);

    keeper->safe_area = visible->Self();
    keeper->Text = label->Owner()->Self();
    keeper->Content = content->Self();
    return canvas;
}

MenuManager *BuildMenuController(Engine &engine, SceneObject *menu_canvas) {
    DontDestroy *keeper = menu_canvas->GetComponent<DontDestroy>();
    auto *menu = engine.CreateObject("MenuManager")->AddComponent<MenuManager>();
    menu->level_Remaines = keeper->Text;
    menu->menu_canvas = keeper->safe_area->FindChild("MainMenu")->Self();
    menu->reset_UI = keeper->safe_area->FindChild("ResetDialog")->Self();
    menu->createLevels =
        keeper->Content->GetComponent<LevelPreviewDisplayer>()->RefAs<LevelPreviewDisplayer>();
    return menu;
}
