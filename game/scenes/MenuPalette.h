// MenuPalette: the colours the menu's two builders share (the surviving menu canvas made by the
// start-up scene, and the menu scene's bar, panels and dialogs), so the menu reads as one screen.
#pragma once

#include "engine/scene/Math.h"

namespace MenuPalette {
constexpr Color BAR{0.40f, 0.30f, 0.65f, 1};
constexpr Color BLOCKER{0, 0, 0, 0.6f};
constexpr Color TEXT{0.15f, 0.12f, 0.25f, 1};
} // namespace MenuPalette
