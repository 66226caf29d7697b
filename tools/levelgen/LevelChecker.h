// LevelChecker: proves a catalogue fair. For every level the pictures may differ only inside
// the union of its polygons (with a small antialiasing tolerance, and a noise margin for JPEG),
// every polygon must hold a visible change, and the polygons must be well formed. Reads the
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
