// The statistics panel, in two sections:
//   1. layout: the rows between the panel's title and its back button
//   2. the rows and the views bound to their value texts
#include "game/scenes/StatisticsPanel.h"
#include "game/scenes/MenuPalette.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/menu/AchievementManager.h"
#include "game/menu/AchievmentAverageManager.h"
#include "game/menu/ActivateAchievmentButtoms.h"

#include <string>

namespace {

// ---- 1. layout --------------------------------------------------------------------------
namespace layout {
// Centre of the first heading, with y growing upwards. Totals rows then run from 362 to -102, the
// second heading sits at -160, and averages rows run from -238 to -412. A new row pushes
// everything below it down by 58.
constexpr float FIRST_ROW_Y = 440;
// Must stay above the 56 box height of a row, or neighbouring rows overlap; 58 leaves a gap of 2.
constexpr float ROW_STEP = 58;
constexpr float HEADING_GAP = 20;
constexpr Vec2 LABEL_SIZE{560, 56};
constexpr float LABEL_X = -150;
constexpr Vec2 VALUE_SIZE{300, 56};
// The value box spans x 120 to 420 and the label box -430 to 130. They share 10 units, so the
// label is left-aligned and the value right-aligned to keep their texts apart.
constexpr float VALUE_X = 270;
constexpr Vec2 HEADING_SIZE{840, 60};
constexpr float FONT_SIZE = 38;
constexpr float HEADING_FONT_SIZE = 44;
constexpr Color TEXT_COLOUR = MenuPalette::TEXT;
constexpr Color HEADING_COLOUR = MenuPalette::BAR;
} // namespace layout

// ---- 2. the rows ------------------------------------------------------------------------

struct Row {
    // Becomes part of the object names: "Hint" gives StatsHint and StatsHintLabel. Changing a key
    // renames both objects, while `label` is just the displayed text.
    const char *key;
    const char *label;
};

// The totals view's nine values and the averages view's four, in the views' order.
constexpr Row TOTALS[] = {
    {"LevelPlayed", "Levels played"},   {"GoldMedal", "Gold medals"},
    {"SilverMedal", "Silver medals"},   {"BronzeMedal", "Bronze medals"},
    {"Lost", "Levels lost"},            {"Won", "Levels won"},
    {"Differnces", "Differences found"}, {"Wrong", "Wrong touches"},
    {"Hint", "Hints used"},
};
constexpr Row AVERAGES[] = {
    {"AverageWinTime", "Average win time"},
    {"AverageDifferenceTime", "Time per difference"},
    {"AverageHintPerLevel", "Hints per level"},
    {"AverageMissPerLevel", "Misses per level"},
};

// Lays the rows out top to bottom from `y`.
class RowWriter {
public:
    RowWriter(SceneObject *face, float y) : face_(face), y_(y) {}

    // Moves `y_` down by 78 (58 + 20), so the first row under a heading gets more room than rows
    // get between themselves.
    void Heading(const std::string &name, const std::string &title) {
        Text *text = ui::MakeText(face_, name, ui::Centered(layout::HEADING_SIZE, {0, y_}), title,
                                  layout::HEADING_FONT_SIZE, TextAlignment::Left,
                                  layout::HEADING_COLOUR);
        text->bold = true;
        y_ -= layout::ROW_STEP + layout::HEADING_GAP;
    }
    // A label and its value text; returns the value text.
    Text *Value(const Row &row) {
        // A std::string is needed because "Stats" + row.key would try to add two pointers.
        std::string key = row.key;
        ui::MakeText(face_, "Stats" + key + "Label",
                     ui::Centered(layout::LABEL_SIZE, {layout::LABEL_X, y_}), row.label,
                     layout::FONT_SIZE, TextAlignment::Left, layout::TEXT_COLOUR);
        Text *value = ui::MakeText(face_, "Stats" + key,
                                   ui::Centered(layout::VALUE_SIZE, {layout::VALUE_X, y_}), "",
                                   layout::FONT_SIZE, TextAlignment::Right, layout::TEXT_COLOUR);
        value->bold = true;
        // Moves on only once both texts are placed, which keeps label and value on one line.
        y_ -= layout::ROW_STEP;
        return value;
    }

private:
    SceneObject *face_;
    // Centre of the next heading or row, not its top edge.
    float y_;
};

} // namespace

// One RowWriter lays out both sections, so the averages start wherever the totals end. The texts
// go on `face`, the two views on `panel` and the back button's component on `holder`.
void BuildStatisticsPanel(SceneObject *holder, SceneObject *panel, SceneObject *face,
                          Button *back) {
    RowWriter rows(face, layout::FIRST_ROW_Y);
    auto *totals = panel->AddComponent<AchievementManager>();
    rows.Heading("StatsTotalsHeading", "Totals");
    for (const Row &row : TOTALS) {
        // The position in `achievments` follows the table: index 0 is LevelPlayed and index 8 is
        // Hint. Reordering TOTALS also reorders what the view receives.
        totals->achievments.push_back(rows.Value(row)->RefAs<Text>());
    }
    auto *averages = panel->AddComponent<AchievmentAverageManager>();
    rows.Heading("StatsAveragesHeading", "Averages");
    for (const Row &row : AVERAGES) {
        averages->achievments.push_back(rows.Value(row)->RefAs<Text>());
    }
    auto *buttons = holder->AddComponent<ActivateAchievmentButtoms>();
    buttons->Back_Buttom = back->RefAs<Button>();
}
