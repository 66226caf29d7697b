// The number of differences of a playable level, the one home of this number: the catalogue
// skips levels with fewer, the game scene makes one region pair per difference, the controller
// counts them down and the level cell shows how many are left.
#pragma once

constexpr int DIFFERENCES_PER_LEVEL = 5;
