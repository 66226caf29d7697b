/*
 * Builds the upper tap area with the lower region's builder, passing the upper picture's shifts.
 */
#include "game/play/DrawDiffSpriteUP.h"

#include "game/play/DiffManager.h"
#include "game/play/DrawDiffSpriteDown.h"

void DrawDiffSpriteUP::StartDrawing() {
    DrawDiffSpriteDown::BuildRegion(*Owner(), vertices2d, MESH_SHIFT_Y, MARK_SHIFT_Y,
                                    diffManager.Get());
}
