// LevelChecker: proves a catalogue of ours fair: five differences per level, 1080 x 1000
// pictures, and the game's fairness rule (LevelFairness): the pictures differ only inside the
// union of the polygons, every polygon holds a visible change, the polygons are well formed. Reads the
// built-in layout (Prelevels.json) or the demo layout (apps/glimmerfold/levels_internal.json).
#pragma once

#include <ostream>
#include <string>

class LevelChecker {
public:
    // Checks every level under `dir`, printing one line per level and a summary to `out`.
    // Returns true when the catalogue was read and every level passed.
    static bool CheckDirectory(const std::string &dir, std::ostream &out);
};
