// LevelWriter: generates the levels of a list and writes them as a catalogue with pictures.
// Built-in layout: OUT/Prelevels.json and OUT/pre_levels/{Id}/{upper,lower,preview}_image.png.
// Demo layout: OUT/apps/glimmerfold/levels_internal.json and OUT/levels/{Id}/..., with URLs
// under a base URL. Levels are generated on worker threads; output does not depend on them.
#pragma once

#include "tools/levelgen/LevelList.h"

#include <string>
#include <vector>

class LevelWriter {
public:
    // Writes the built-in catalogue; returns the number of levels written.
    static int WriteBuiltin(const std::string &out_dir, const std::vector<LevelSpec> &specs);
    // Writes the demo catalogue for a content server at `base_url`.
    static int WriteDemo(const std::string &out_dir, const std::string &base_url,
                         const std::vector<LevelSpec> &specs);
};
