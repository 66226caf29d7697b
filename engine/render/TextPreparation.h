// TextPreparation: opens fonts and renders lines of text on a thread of its own, so the first
// screen with text (the menu after the loading screen) does not open its fonts and rasterise its
// glyphs on the main thread. Lines can be handed over while it runs (each loading frame adds
// what it found). SDL_ttf's font library is shared by the whole process, so there is one
// preparation at a time, and no other thread touches a font while it runs: every font use on the
// main thread first calls Finish(), which waits for it and hands over what it made.
// Thread: Start and Finish on the main thread; the preparation on its own.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

class TextPreparation {
public:
    // One line of text at a font size in pixels, bold or not, in a colour.
    struct Line {
        std::string text;
        int size_px = 0;
        bool bold = false;
        SDL_Color color{0, 0, 0, 255};
    };
    // What a preparation made: the fonts it opened, by size and boldness, from `font_directory`,
    // and each line drawn. The receiver owns them (TTF_CloseFont, SDL_FreeSurface).
    struct Made {
        std::string font_directory;
        std::map<std::pair<int, bool>, TTF_Font *> fonts;
        std::vector<std::pair<Line, SDL_Surface *>> lines;
    };

    // Hands `lines` to the preparation, starting one (its fonts from `font_directory`) when none
    // runs: it opens their fonts and renders each line once; a font with an empty line (a label
    // filled later) has its digits rendered once, so their glyphs are ready. No lines, nothing.
    static void Start(const std::string &font_directory, std::vector<Line> lines);
    // Ends the preparation if one runs, once it has rendered what it was given, and returns what
    // it made; nothing when none runs.
    static std::optional<Made> Finish();

    // SDL_ttf set up for use on the calling thread; false (logged) when it cannot be.
    static bool InitTtf();
    // The game's font at `size_px`: DejaVuSans.ttf, or DejaVuSans-Bold.ttf when `bold` (the
    // regular one when the bold file is missing), from `directory`; null when none opens.
    static TTF_Font *OpenFont(const std::string &directory, int size_px, bool bold);
};
