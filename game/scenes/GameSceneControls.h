// GameSceneControls: the input side of the game scene, built by BuildGameSceneControls from the
// objects the game scene builder made: the tap input object, the pause screen with its resume
// trigger, the win and lose screen buttons, the magnifier button and label, the pictures' hit
// shapes and zoom, the visible windows and the ten difference regions with their marks.
// The builder then hands the returned components to GameManager. Thread: main thread only.
#pragma once

#include "engine/scene/Ref.h"

#include <vector>

class Engine;
class SceneObject;
class ScrollView;
class DrawDiffSpriteDown;
class DrawDiffSpriteUP;
class GameLevelManager;
class PlayerController;
class ZoomManager;

// Layers of the pictures' visible windows: a region is tappable while it touches its own
// picture's window (one layer each, so a region never counts in the other picture's window).
constexpr int GAME_UPPER_WINDOW_LAYER = 8;
constexpr int GAME_LOWER_WINDOW_LAYER = 9;
// Difference slots per level.
// Points per difference region as built; the scene builder resizes each region to its level.
constexpr int GAME_REGION_POINTS = 8;

// What the game scene builder made, for the controls to hang on.
struct GameSceneHooks {
    // Carries GameManager; gets GameLevelManager and ZoomManager here.
    SceneObject *manager = nullptr;
    // The game screen canvas (pause and magnifier buttons go on it) and the win screen canvas
    // (filled by the result screen; its back and next buttons go on it).
    SceneObject *game_canvas = nullptr;
    SceneObject *win_canvas = nullptr;
    // The picture objects (pivot at the middle of the top edge, one unit per image pixel, fitted
    // inside their frames; the region objects become their children), their frames (the scroll
    // views' contents, the viewport's size at normal zoom; they get UIZoomImage, so zoom carries
    // picture and regions together) and the viewports of the scroll views (they become the
    // visible windows and the pictures' "Image" hit shapes, so a picture must be a descendant of
    // its viewport).
    SceneObject *upper_picture = nullptr;
    SceneObject *lower_picture = nullptr;
    SceneObject *upper_frame = nullptr;
    SceneObject *lower_frame = nullptr;
    SceneObject *upper_viewport = nullptr;
    SceneObject *lower_viewport = nullptr;
    ScrollView *upper_scroll = nullptr;
    ScrollView *lower_scroll = nullptr;
};

// What the controls built, for GameManager's reference fields.
struct GameSceneControls {
    PlayerController *playerController = nullptr;
    GameLevelManager *gameLevelManager = nullptr;
    ZoomManager *zoomManager = nullptr;
    SceneObject *pause_canvas = nullptr;
    SceneObject *lose_canvas = nullptr;
    // Region pairs in slot order, ready for GameManager's arrays.
    std::vector<Ref<DrawDiffSpriteDown>> diffSpriteDowns;
    std::vector<Ref<DrawDiffSpriteUP>> diffSpriteUPs;
};

// Gives a control of the game screen a hit shape over its rectangle, in front of the pictures, so
// a tap on it is never a find or a miss on a difference or picture beneath it.
void AddControlHitShape(SceneObject &control);

// Builds the input-side objects; call once the hooks' objects exist.
GameSceneControls BuildGameSceneControls(Engine &engine, const GameSceneHooks &hooks);
