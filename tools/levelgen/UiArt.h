// UiArt: paints every UI picture of the game (status strips, medals, badges, marks, buttons,
// tabs, stars, logos, icon, panels, help pages) into OUTDIR/ui as PNG with alpha. The names
// and sizes are listed in assets/README.md; scene code loads them by those names.
#pragma once

#include <string>

class UiArt {
public:
    // Writes all pictures; returns how many.
    static int WriteAll(const std::string &out_dir);
};
