// ObjectDump: what the automation's `dump` writes and `click` looks up: every object active in
// the hierarchy with its name, tag, path, screen rectangle, text, hit-shape rectangle and, for an
// audio source, its clip and whether it plays.
// Screen rectangles are [x, y, w, h] in pixels, origin top left.
// Thread: main thread only.
#pragma once

#include "engine/scene/Math.h"

#include <optional>
#include <string>

class Engine;
class SceneObject;

namespace ObjectDump {

// The JSON array of every active object, in hierarchy order.
std::string ToJson(Engine &engine);
// The object's rectangle on screen: its UI rectangle, else its picture's, else its hit shape's.
std::optional<Rect> ScreenRectOf(Engine &engine, SceneObject &object);

} // namespace ObjectDump
