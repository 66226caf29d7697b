// GameSceneControls: the input side of the game scene, built by BuildGameSceneControls from the
// objects the game scene builder made: the tap input object, the pause screen with its resume
// trigger, the win and lose screen buttons, the magnifier button and label, the pictures' hit
// shapes and zoom, the visible windows and the ten difference regions with their marks.
// The builder then hands the returned components to GameManager. Thread: main thread only.
#pragma once

#include <vector>

class Engine;
class SceneObject;
class ScrollView;
class DrawDiffSpriteDown;
class DrawDiffSpriteUP;
class GameLevelManager;
class PlayerController;
class ZoomManager;

// Layer of the pictures' visible windows (what DiffColliderRestrict tests against).
constexpr int GAME_WINDOW_LAYER = 8;
// Difference slots per level.
constexpr int GAME_DIFF_COUNT = 5;
// Points per difference region (the level records carry at least this many).
constexpr int GAME_REGION_POINTS = 4;

// What the game scene builder made, for the controls to hang on.
struct GameSceneHooks {
    // Carries GameManager; gets GameLevelManager and ZoomManager here.
    SceneObject *manager = nullptr;
    // The game screen canvas (pause and magnifier buttons go on it) and the win screen canvas
    // (filled by the result screen; its back and next buttons go on it).
    SceneObject *game_canvas = nullptr;
    SceneObject *win_canvas = nullptr;
    // The picture objects (pivot at the middle of the top edge, 1080 x 1000 units at normal
    // size) and the viewports (the visible windows) of their scroll views.
    SceneObject *upper_picture = nullptr;
    SceneObject *lower_picture = nullptr;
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
    std::vector<DrawDiffSpriteDown *> diffSpriteDowns;
    std::vector<DrawDiffSpriteUP *> diffSpriteUPs;
};

// Builds the input-side objects; call once the hooks' objects exist.
GameSceneControls BuildGameSceneControls(Engine &engine, const GameSceneHooks &hooks);
