#include "game/scenes/GameSceneControls.h"

GameSceneControls BuildGameSceneControls(Engine &, const GameSceneHooks &) {
    return {};
}
