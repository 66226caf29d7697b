// UI builders: plain functions that make common elements in one line each, for scene builders:
//   SceneObject *canvas = ui::MakeCanvas(engine, "Menu");
//   Button *play = ui::MakeButton(canvas, "Play", ui::Anchored({0.5f, 0}, {400, 120}, {0, 80}),
//                                 play_picture, "Play");
// Each returns the main component; its object is component->Owner(). Thread: main thread only.
#pragma once

#include "engine/media/Picture.h"
#include "engine/scene/Math.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"

#include <string>

class Engine;
class SceneObject;
class Camera;
class RectTransform;
class Image;
class Button;
class Toggle;
class ScrollView;
class GridLayout;

namespace ui {

// Where an element sits in its parent: the RectTransform fields.
struct Place {
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    // Size beyond the anchors' span (the size itself when the anchors meet).
    Vec2 size{100, 100};
};

// Covers the parent, inset by the margins.
Place Fill(float left = 0, float right = 0, float top = 0, float bottom = 0);
// A fixed size around the parent's centre, offset by `position`.
Place Centered(Vec2 size, Vec2 position = {});
// A fixed size at a point of the parent (0..1); the pivot is the same point of the element, so
// {0, 1} puts its top-left corner at the parent's top-left corner, moved by `position`.
Place Anchored(Vec2 anchor, Vec2 size, Vec2 position = {});
// Full-width bands along the top or the bottom edge.
Place TopBand(float height, float top = 0);
Place BottomBand(float height, float bottom = 0);

// Adds a RectTransform set to `place` (or returns the object's, updated).
RectTransform *AddRect(SceneObject &object, const Place &place);

// A root canvas (RectTransform + Canvas) covering the camera view.
SceneObject *MakeCanvas(Engine &engine, const std::string &name, int sort_order = 0);
// An empty element: a container.
SceneObject *MakePanel(SceneObject *parent, const std::string &name, const Place &place);
Image *MakeImage(SceneObject *parent, const std::string &name, const Place &place,
                 const Picture &picture = {}, Color color = {1, 1, 1, 1});
Text *MakeText(SceneObject *parent, const std::string &name, const Place &place,
               const std::string &text, float font_size = 40,
               TextAlignment alignment = TextAlignment::Center, Color color = {0, 0, 0, 1});
// An Image with a Button; a non-empty label becomes a child Text named "Text" filling it.
Button *MakeButton(SceneObject *parent, const std::string &name, const Place &place,
                   const Picture &picture = {}, const std::string &label = "",
                   float font_size = 40);
// An Image with a Toggle; the check mark is a child Image named "Checkmark" shown while on.
Toggle *MakeToggle(SceneObject *parent, const std::string &name, const Place &place,
                   const Picture &background = {}, const Picture &checkmark = {},
                   bool is_on = false);
// A scroll view with a child "Viewport" (RectMask, a transparent Image so drags in gaps count)
// and under it "Content": top-anchored for vertical, left-anchored for horizontal scrolling.
ScrollView *MakeScrollView(SceneObject *parent, const std::string &name, const Place &place,
                           bool horizontal, bool vertical);
// A scroll bar bound to `view` with a child "Handle" image.
ScrollBar *MakeScrollBar(SceneObject *parent, const std::string &name, const Place &place,
                         ScrollView *view, ScrollBar::Direction direction,
                         const Picture &track = {}, const Picture &handle = {});
// Makes `object` a grid of cells (`columns` 0: as many as fit).
GridLayout *AddGrid(SceneObject *object, Vec2 cell_size, Vec2 spacing = {}, int columns = 0);
// Anchors a direct child of a canvas to the safe area, given in screen pixels (y down).
void ApplySafeArea(RectTransform &panel, const Rect &safe_area_px, const Camera &camera);

} // namespace ui
