// ScenePictures: the UI pictures of the scenes by name: the file ui/{name}.png among the built-in
// resources, or a small plain placeholder of the given colour when that file is missing or does
// not decode, so a scene always builds (tests and runs without generated art).
// Thread: main thread (the main thread's texture cache).
#pragma once

#include "engine/media/Picture.h"
#include "engine/scene/Math.h"

#include <string>

class Button;
class Image;

// The picture ui/{name}.png with the given pivot, or a plain placeholder of `placeholder`. Its
// size comes from the file's header at once and its pixels are decoded on the worker pool from
// now on, so a scene's art decodes side by side while the scene builds; the first draw waits for
// them (a file that then does not decode is drawn in the placeholder colour at that size).
Picture LoadScenePicture(const std::string &name, Color placeholder = {0.8f, 0.8f, 0.8f, 1},
                         Vec2 pivot = Picture::PIVOT_CENTER);

// The picture ui/{name}.png as LoadScenePicture gives it, but decoded only when first drawn
// (unless cached already): for art that a screen holds ready but may never show, such as the
// win screen's badges and the states of a strip. Its size comes from the file's header; a file
// that does not decode then is drawn in its placeholder colour at that size.
Picture LoadScenePictureWhenDrawn(const std::string &name,
                                  Color placeholder = {0.8f, 0.8f, 0.8f, 1},
                                  Vec2 pivot = Picture::PIVOT_CENTER);

// Gives image the picture ui/{name}.png (or its placeholder) the first time its object is shown:
// for the art of panels and screens that open later, if ever, so building a scene decodes none
// of it.
void LoadScenePictureWhenShown(Image &image, const std::string &name,
                               Color placeholder = {0.8f, 0.8f, 0.8f, 1},
                               Vec2 pivot = Picture::PIVOT_CENTER);
// The same for a button's own image.
void LoadScenePictureWhenShown(Button &button, const std::string &name,
                               Color placeholder = {0.8f, 0.8f, 0.8f, 1},
                               Vec2 pivot = Picture::PIVOT_CENTER);
