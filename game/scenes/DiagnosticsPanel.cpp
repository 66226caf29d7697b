// The diagnostics panel, in three sections:
//   1. layout: the panel over the whole screen, the label stack, the close button
//   2. objects: blocker, face, title, scroll view with the twelve labels, close button
//   3. wiring: the TestJsonFile gets its labels and the catalogue; close destroys the panel
#include "game/scenes/DiagnosticsPanel.h"
#include "game/scenes/MenuPalette.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/VerticalLayout.h"
#include "game/content/TestJsonFile.h"

#include <utility>

namespace {

// ---- 1. layout --------------------------------------------------------------------------
namespace layout {
// Above the menu, its panels and dialogs; below the scene-change cover.
constexpr int PANEL_SORT = 9;
constexpr float FACE_MARGIN = 40;
constexpr float TITLE_HEIGHT = 110;
constexpr float TITLE_FONT_SIZE = 52;
constexpr float SCROLL_TOP = 140;
constexpr float SCROLL_BOTTOM = 190;
constexpr float SCROLL_SIDE = 30;
constexpr float LABEL_FONT_SIZE = 34;
constexpr float LABEL_SPACING = 16;
constexpr Vec2 CLOSE_SIZE{360, 120};
constexpr float CLOSE_BOTTOM = 40;
constexpr float CLOSE_FONT_SIZE = 44;
constexpr Color FACE_COLOUR{0.98f, 0.95f, 0.88f, 1};
constexpr Color CLOSE_COLOUR{0.85f, 0.80f, 0.95f, 1};
} // namespace layout

// ---- 2. objects -------------------------------------------------------------------------

Ref<Text> AddLabel(SceneObject *stack, const std::string &name) {
    Text *label = ui::MakeText(stack, name, ui::Anchored({0, 1}, {100, layout::LABEL_FONT_SIZE}),
                               "", layout::LABEL_FONT_SIZE, TextAlignment::Left, MenuPalette::TEXT);
    label->wrap = true;
    label->vertical_alignment = TextVerticalAlignment::Top;
    return label->RefAs<Text>();
}

} // namespace

void DiagnosticsPanel::BuildIfRequested(Engine &engine) {
    if (!catalogue_text) {
        return;
    }
    std::string text = std::move(*catalogue_text);
    catalogue_text.reset();

    SceneObject *canvas = ui::MakeCanvas(engine, "DiagnosticsCanvas", layout::PANEL_SORT);
    Image *blocker =
        ui::MakeImage(canvas, "DiagnosticsPanel", ui::Fill(), {}, MenuPalette::BLOCKER);
    SceneObject *panel = blocker->Owner();
    float m = layout::FACE_MARGIN;
    SceneObject *face =
        ui::MakeImage(panel, "DiagnosticsFace", ui::Fill(m, m, m, m), {}, layout::FACE_COLOUR)
            ->Owner();
    ui::MakeText(face, "DiagnosticsTitle", ui::TopBand(layout::TITLE_HEIGHT, m / 2),
                 "Catalogue diagnostics", layout::TITLE_FONT_SIZE, TextAlignment::Center,
                 MenuPalette::TEXT)
        ->bold = true;

    ScrollView *scroll = ui::MakeScrollView(face, "DiagnosticsScroll",
                                            ui::Fill(layout::SCROLL_SIDE, layout::SCROLL_SIDE,
                                                     layout::SCROLL_TOP, layout::SCROLL_BOTTOM),
                                            false, true);
    SceneObject *stack = scroll->content->Owner();
    auto *column = stack->AddComponent<VerticalLayout>();
    column->spacing = layout::LABEL_SPACING;

    Button *close =
        ui::MakeButton(face, "DiagnosticsCloseButton",
                       ui::Anchored({0.5f, 0}, layout::CLOSE_SIZE, {0, layout::CLOSE_BOTTOM}), {},
                       "Close", layout::CLOSE_FONT_SIZE);
    close->Owner()->GetComponent<Image>()->color = layout::CLOSE_COLOUR;

    // ---- 3. wiring ----
    // The panel examines the catalogue when it first becomes active, so it stays inactive until
    // its labels and catalogue are in place. Labels in the order the panel fills them: the
    // total, the validity lines, the counts.
    panel->SetActive(false);
    auto *test = panel->AddComponent<TestJsonFile>();
    test->debug_levels = AddLabel(stack, "debug_levels");
    test->debug_upperimgValid = AddLabel(stack, "debug_upperimgValid");
    test->debug_lowerimgValid = AddLabel(stack, "debug_lowerimgValid");
    test->debug_previewimgValid = AddLabel(stack, "debug_previewimgValid");
    for (const TestJsonFile::KeyCount &key : TestJsonFile::CountKeys({})) {
        (test->*key.label) = AddLabel(stack, key.label_name);
    }
    test->json_file = std::move(text);
    test->Debug_on = true;
    panel->SetActive(true);
    Ref<SceneObject> holder = canvas->Self();
    close->AddListener([holder, &engine] {
        if (SceneObject *panel_canvas = holder.Get()) {
            engine.Destroy(panel_canvas);
        }
    });
}
