// Text: a UI label: a string (UTF-8, '\n' breaks lines), a font size in canvas units, a colour,
// horizontal and vertical alignment inside its rectangle. No glyphs here: a renderer draws
// `text` at `font_size` (converted to pixels by the camera) in `color`, aligned in the screen
// rectangle of the element, bold when `bold` is set. With `wrap` a line longer than the
// rectangle is broken at spaces (WrappedLines), and a VerticalLayout gives the label the height
// of its wrapped lines. Labels take no presses unless
// raycast_target is set, so a label over a button or a picture does not hide it.
// Thread: main thread only.
#pragma once

#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

class Text : public Graphic {
public:
    Text() {
        raycast_target = false;
        color = {0, 0, 0, 1};
    }

    std::string text;
    float font_size = 40;
    TextAlignment alignment = TextAlignment::Center;
    TextVerticalAlignment vertical_alignment = TextVerticalAlignment::Middle;
    bool bold = false;
    bool wrap = false;

    // A rough width of one line of `line` at `size` (canvas units), for layout before any font
    // is open: an average advance per character class. The widest line when there are several.
    static float EstimateWidth(const std::string &line, float size);
    // Rough width and height of this label's text.
    Vec2 EstimateSize() const;
    // The lines of `text` broken at spaces so that each fits `width` by EstimateWidth, with a
    // margin for wider glyphs (a word wider than that stands alone on its line); line breaks in
    // the text are kept.
    std::vector<std::string> WrappedLines(float width) const;
    // Rough height of the wrapped lines at `width`.
    float EstimateWrappedHeight(float width) const;
};
