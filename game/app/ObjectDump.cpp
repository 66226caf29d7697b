/*
 * Lists the active objects as one flat JSON array and works out where an object lies on screen.
 * ToJson updates the layout once, then Collect walks each root, a parent before its children.
 * ScreenRectOf does not update the layout itself, so other callers, such as App::Click, do that
 * first.
 */
#include "game/app/ObjectDump.h"

#include "engine/media/AudioSource.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/physics/BoxShape2D.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <nlohmann/json.hpp>

namespace {

nlohmann::ordered_json RectJson(const Rect &r) {
    return {r.x, r.y, r.width, r.height};
}

std::optional<Rect> ShapeScreenRect(Engine &engine, SceneObject &object) {
    auto *shape = object.GetComponent<BoxShape2D>();
    if (!shape || !shape->enabled) {
        return std::nullopt;
    }
    return engine.MainCamera().WorldToScreenRect(shape->WorldRect());
}

void Collect(Engine &engine, SceneObject &object, nlohmann::ordered_json &out) {
    // Returning here leaves out the object's whole subtree as well.
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    nlohmann::ordered_json entry;
    entry["name"] = object.name;
    entry["tag"] = object.tag;
    entry["path"] = object.Path();
    Vec2 at = engine.MainCamera().WorldToScreen(object.WorldPosition().XY());
    // An object without a rectangle gets one of zero size at its position, so each entry has a
    // "rect".
    entry["rect"] =
        RectJson(ObjectDump::ScreenRectOf(engine, object).value_or(Rect{at.x, at.y, 0, 0}));
    if (auto *text = object.GetComponent<Text>()) {
        entry["text"] = text->text;
    }
    if (auto shape = ShapeScreenRect(engine, object)) {
        entry["shape"] = RectJson(*shape);
    }
    if (auto *source = object.GetComponent<AudioSource>()) {
        entry["audio"] = {{"clip", source->clip ? nlohmann::ordered_json(source->clip->Name())
                                                : nlohmann::ordered_json(nullptr)},
                          {"playing", source->IsPlaying()}};
    }
    out.push_back(std::move(entry));
    for (const auto &child : object.Children()) {
        Collect(engine, *child, out);
    }
}

} // namespace

namespace ObjectDump {

std::string ToJson(Engine &engine) {
    UiLayout::UpdateAll(engine);
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const auto &root : engine.Roots()) {
        Collect(engine, *root, all);
    }
    // Names and texts may hold bytes that are not valid UTF-8: replace substitutes them, where the
    // default handler would throw.
    return all.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The first match wins: RectTransform, then a sprite with a picture, then an enabled box shape.
// With none of them the result is empty.
std::optional<Rect> ScreenRectOf(Engine &engine, SceneObject &object) {
    if (auto *rect = object.GetComponent<RectTransform>()) {
        return engine.MainCamera().WorldToScreenRect(rect->WorldRectAsPlaced());
    }
    if (auto *sprite = object.GetComponent<SpriteRenderer>();
        sprite && !sprite->picture.IsEmpty()) {
        return engine.MainCamera().WorldToScreenRect(sprite->WorldRect());
    }
    return ShapeScreenRect(engine, object);
}

} // namespace ObjectDump
