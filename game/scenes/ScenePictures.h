// ScenePictures: the UI pictures of the scenes by name: the file ui/{name}.png among the built-in
// resources, or a small plain placeholder of the given colour when that file is missing or does
// not decode, so a scene always builds (tests and runs without generated art).
// Thread: main thread (the main thread's texture cache).
#pragma once

#include "engine/media/Picture.h"
#include "engine/scene/Math.h"

#include <string>

// The picture ui/{name}.png with the given pivot, or a plain placeholder of `placeholder`.
Picture LoadScenePicture(const std::string &name, Color placeholder = {0.8f, 0.8f, 0.8f, 1},
                         Vec2 pivot = Picture::PIVOT_CENTER);
