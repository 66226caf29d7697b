#include "game/play/DrawDiffSpriteUP.h"

void DrawDiffSpriteUP::StartDrawing() {}
