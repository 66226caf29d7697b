// Screenshot: what the player sees, for tests: the engine's scene drawn offscreen at the camera's
// size, and the colour of one of its pixels. Thread: the test's thread.
#pragma once

#include "engine/media/Texture.h"
#include "engine/scene/Math.h"

class Engine;

// The scene as drawn now, at the camera's screen size.
Texture TakeScreenshot(Engine &engine);
// The colour of the screen pixel at `screen` (clamped to the picture), each channel 0..255.
Color ScreenPixel(const Texture &shot, Vec2 screen);
