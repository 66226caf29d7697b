#include "game/play/DrawDiffSpriteDown.h"

void DrawDiffSpriteDown::StartDrawing() {}
