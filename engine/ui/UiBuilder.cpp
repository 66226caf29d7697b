/*
 * Builds UI objects from small layers: a Place describes the rectangle, AddRect writes it to a
 * RectTransform, MakePanel creates the object, and the richer builders add components and children
 * on top. Composite controls create their child images first and then store references to them in
 * the controlling component. The builders hand back raw pointers to components that live on the
 * created objects, so callers do not delete them.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"

namespace ui {

// The anchors span the parent, so a negative size trims the margins and the position recentres
// what is left. In a parent 100 wide, left 20 and right 0 give width 80 and a shift of 10,
// covering 20 to 100. Y points up, so a top margin shifts the element down.
Place Fill(float left, float right, float top, float bottom) {
    return {{0, 0},
            {1, 1},
            {0.5f, 0.5f},
            {(left - right) / 2, (bottom - top) / 2},
            {-(left + right), -(top + bottom)}};
}

Place Centered(Vec2 size, Vec2 position) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

Place Anchored(Vec2 anchor, Vec2 size, Vec2 position) {
    return {anchor, anchor, anchor, position, size};
}

// The pivot is on the top edge, so height extends downwards: height 120 with top 50 covers 50 to
// 170 below the parent's top.
Place TopBand(float height, float top) {
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {0, height}};
}

// The mirror of TopBand: the pivot is on the bottom edge, so height extends upwards.
Place BottomBand(float height, float bottom) {
    return {{0, 0}, {1, 0}, {0.5f, 0}, {0, bottom}, {0, height}};
}

RectTransform *AddRect(SceneObject &object, const Place &place) {
    auto *rect = object.GetComponent<RectTransform>();
    if (!rect) {
        rect = object.AddComponent<RectTransform>();
    }
    rect->anchor_min = place.anchor_min;
    rect->anchor_max = place.anchor_max;
    rect->pivot = place.pivot;
    rect->anchored_position = place.position;
    rect->size_delta = place.size;
    // Comes last so that the rectangle is computed from all five new fields together.
    rect->Apply();
    return rect;
}

SceneObject *MakeCanvas(Engine &engine, const std::string &name, int sort_order) {
    SceneObject *object = engine.CreateObject(name);
    object->AddComponent<RectTransform>();
    object->AddComponent<Canvas>()->sort_order = sort_order;
    // Applied only after the Canvas is attached, since layout distinguishes a root with a canvas
    // from one without.
    object->GetComponent<RectTransform>()->Apply();
    return object;
}

SceneObject *MakePanel(SceneObject *parent, const std::string &name, const Place &place) {
    SceneObject *object = parent->GetEngine().CreateObject(name, parent);
    AddRect(*object, place);
    return object;
}

Image *MakeImage(SceneObject *parent, const std::string &name, const Place &place,
                 const Picture &picture, Color color) {
    SceneObject *object = MakePanel(parent, name, place);
    auto *image = object->AddComponent<Image>();
    image->picture = picture;
    image->color = color;
    return image;
}

Text *MakeText(SceneObject *parent, const std::string &name, const Place &place,
               const std::string &text, float font_size, TextAlignment alignment, Color color) {
    SceneObject *object = MakePanel(parent, name, place);
    auto *label = object->AddComponent<Text>();
    label->text = text;
    label->font_size = font_size;
    label->alignment = alignment;
    label->color = color;
    return label;
}

Button *MakeButton(SceneObject *parent, const std::string &name, const Place &place,
                   const Picture &picture, const std::string &label, float font_size) {
    Image *image = MakeImage(parent, name, place, picture);
    if (!label.empty()) {
        // Text turns its raycast_target off in its constructor, so a press on the label reaches
        // the image behind it.
        MakeText(image->Owner(), "Text", Fill(), label, font_size);
    }
    return image->Owner()->AddComponent<Button>();
}

Toggle *MakeToggle(SceneObject *parent, const std::string &name, const Place &place,
                   const Picture &background, const Picture &checkmark, bool is_on) {
    Image *image = MakeImage(parent, name, place, background);
    Image *mark = MakeImage(image->Owner(), "Checkmark", Fill(), checkmark);
    // The mark covers the whole background and would otherwise take its presses.
    mark->raycast_target = false;
    auto *toggle = image->Owner()->AddComponent<Toggle>();
    toggle->graphic = mark->Owner()->Self();
    // The graphic must be set by now, because this call shows or hides it; no actions run for the
    // initial value.
    toggle->SetIsOnWithoutNotify(is_on);
    return toggle;
}

ScrollView *MakeScrollView(SceneObject *parent, const std::string &name, const Place &place,
                           bool horizontal, bool vertical) {
    SceneObject *object = MakePanel(parent, name, place);
    Image *viewport = MakeImage(object, "Viewport", Fill(), {}, {1, 1, 1, 0});
    viewport->Owner()->AddComponent<RectMask>();
    Place content_place = Fill();
    if (vertical && !horizontal) {
        // The content starts with no height and keeps its top edge in place as it gains some.
        content_place = TopBand(0);
    } else if (horizontal && !vertical) {
        // The sideways counterpart: full height, no width yet, and a pivot on the left edge so
        // that it grows to the right.
        content_place = {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}};
    } else {
        // With both axes on, or neither, the content starts as large as the viewport; its top
        // centre is the fixed point when its size changes.
        content_place.pivot = {0.5f, 1};
    }
    SceneObject *content = MakePanel(viewport->Owner(), "Content", content_place);
    auto *view = object->AddComponent<ScrollView>();
    view->viewport = viewport->GetRectTransform()->RefAs<RectTransform>();
    view->content = content->GetComponent<RectTransform>()->RefAs<RectTransform>();
    view->horizontal = horizontal;
    view->vertical = vertical;
    return view;
}

ScrollBar *MakeScrollBar(SceneObject *parent, const std::string &name, const Place &place,
                         ScrollView *view, ScrollBar::Direction direction, const Picture &track,
                         const Picture &handle) {
    Image *image = MakeImage(parent, name, place, track);
    // Fill is only a starting place: ScrollBar::Arrange replaces the handle's anchors during
    // layout.
    Image *knob = MakeImage(image->Owner(), "Handle", Fill(), handle);
    auto *bar = image->Owner()->AddComponent<ScrollBar>();
    bar->direction = direction;
    bar->handle = knob->GetRectTransform()->RefAs<RectTransform>();
    // Without a view the bar works as a slider on its own value, with a handle share of 0.2.
    if (view) {
        bar->scroll_view = view->RefAs<ScrollView>();
    }
    return bar;
}

GridLayout *AddGrid(SceneObject *object, Vec2 cell_size, Vec2 spacing, int columns) {
    auto *grid = object->AddComponent<GridLayout>();
    grid->cell_size = cell_size;
    grid->spacing = spacing;
    grid->columns = columns;
    return grid;
}

void ApplySafeArea(RectTransform &panel, const Rect &safe_area_px, const Camera &camera) {
    float w = static_cast<float>(camera.ScreenWidth());
    float h = static_cast<float>(camera.ScreenHeight());
    // Pixels run down and anchors run up, so the lower anchor comes from the area's YMax. On a
    // screen 2000 high, an area from 100 to 1900 gives anchors 0.05 and 0.95. The screen size must
    // not be zero.
    panel.anchor_min = {safe_area_px.x / w, 1 - safe_area_px.YMax() / h};
    panel.anchor_max = {safe_area_px.XMax() / w, 1 - safe_area_px.y / h};
    // With no offsets the anchors alone set the rectangle. Apply is not called here, so the change
    // shows after the next layout pass.
    panel.size_delta = {0, 0};
    panel.anchored_position = {0, 0};
}

} // namespace ui
