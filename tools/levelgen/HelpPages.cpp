/*
 * Draws the help screens as PNG files from one generated level, so the pictures in them are real
 * game scenes. WriteAll builds that level once as a Sample, then runs the page functions in table
 * order, giving each a fresh canvas and saving it under its number. A page first calls Frame,
 * which paints the background, panel, title and text, and then draws over it. Positions on a
 * picture are found by taking a difference's centre in picture pixels, multiplying by the scale
 * and adding the picture's top left corner.
 */
#include "tools/levelgen/HelpPages.h"

#include "tools/levelgen/ArtCanvas.h"
#include "tools/levelgen/DifferenceMaker.h"
#include "tools/levelgen/Painter.h"
#include "tools/levelgen/SceneBuilder.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

// Index: the sample level the drawings show; drawing helpers; the nine pages; WriteAll.

namespace fs = std::filesystem;
using namespace UiPalette;

namespace {

// A double, so that halves and margins worked out from it are not cut to whole numbers.
constexpr double W = HelpPages::WIDTH;

// A real generated level, so the pages show what the game shows.
struct Sample {
    // Must stay declared before the two surfaces: members are initialised in declaration order,
    // and both surfaces are rendered from the finished plan.
    LevelPlan plan;
    cairo_surface_t *upper;
    cairo_surface_t *lower;

    // Theme and seed fix the scene, and the same seed drives the choice of differences. If Make
    // throws, no surface exists yet, so nothing is left to release.
    Sample(Theme theme, std::uint64_t seed)
        : plan(DifferenceMaker::Make(0, SceneBuilder::Build(theme, seed), seed)),
          upper(SceneBuilder::Render(plan.upper).ToSurface()),
          lower(SceneBuilder::Render(plan.lower).ToSurface()) {}
    // Sample owns both surfaces, so it has to outlive every page that draws them.
    ~Sample() {
        cairo_surface_destroy(upper);
        cairo_surface_destroy(lower);
    }
    // A copy would hold the same two surface pointers, and both destructors would then release
    // them.
    Sample(const Sample &) = delete;
    Sample &operator=(const Sample &) = delete;

    // Picture-pixel centre of difference i.
    void Centre(int i, double &px, double &py) const {
        // The result is in unscaled picture pixels, and it serves for both pictures, since they
        // share one layout. The index is not checked and must be below the number of differences
        // in the plan.
        ToPixel(plan.diffs[static_cast<size_t>(i)].center, px, py);
    }
};

// Draws one picture of the sample at (x, y) scaled by s, framed with rounded corners.
void Picture(cairo_t *cr, cairo_surface_t *surface, double x, double y, double s) {
    // Size of a rendered picture in pixels. At scale 0.42 it becomes 453.6 by 420 on the page.
    double w = 1080 * s, h = 1000 * s;
    Painter::DropShadow(cr, x, y, w, h, 18, 10);
    // The clip rounds the picture's corners. It has to be undone before the frame is stroked, or
    // the outer half of the 6 pixel line would be cut away.
    cairo_save(cr);
    Painter::RoundedRect(cr, x, y, w, h, 18);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, surface, 0, 0);
    // The filter belongs to the source pattern, so it can be chosen only after the surface has
    // been set as source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    Painter::RoundedRect(cr, x, y, w, h, 18);
    Painter::SetColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// Starts a new sub-path so that cairo does not draw a line from a leftover current point to the
// start of the circle.
void Ring(cairo_t *cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Painter::SetColour(cr, TEAL);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

// A pointing finger whose tip is at (x, y), with tap waves.
void Finger(cairo_t *cr, double x, double y, double s) {
    // The two waves have radii 0.18 s and 0.36 s and fade outwards with opacity 0.6 and 0.3. They
    // come first, so the finger lies over them.
    for (int i = 1; i <= 2; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, s * 0.18 * i, 0, 2 * M_PI);
        Painter::SetColour(cr, {1, 1, 1}, 0.9 - 0.3 * i);
        cairo_set_line_width(cr, s * 0.04);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The hand is built straight down from the tip at the origin. The negative turn swings it to
    // the lower right, while the tip stays exactly on (x, y).
    cairo_rotate(cr, -0.45);
    Rgb skin = Rgb::Hex(0xffd1a8);
    Painter::RoundedRect(cr, -s * 0.1, 0, s * 0.2, s * 0.6, s * 0.1);
    Painter::Shade(cr, skin, 0, s * 0.6, s * 0.03);
    Painter::RoundedRect(cr, -s * 0.16, s * 0.38, s * 0.5, s * 0.5, s * 0.16);
    Painter::Shade(cr, skin, s * 0.38, s * 0.88, s * 0.03);
    cairo_restore(cr);
}

// The head is two strokes of 30 pixels, each 0.5 radians off the shaft's direction, so its size
// does not depend on the arrow's length. The context is not saved: the round caps and joins set
// here stay in force for later strokes on the same page.
void Arrow(cairo_t *cr, double x0, double y0, double x1, double y1, const Rgb &c) {
    double a = std::atan2(y1 - y0, x1 - x0);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_move_to(cr, x1 - 30 * std::cos(a - 0.5), y1 - 30 * std::sin(a - 0.5));
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x1 - 30 * std::cos(a + 0.5), y1 - 30 * std::sin(a + 0.5));
    Painter::SetColour(cr, c);
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Two pictures side by side at scale s, top at y; returns their left edges through lx, rx.
void Pair(cairo_t *cr, const Sample &sample, double y, double s, double &lx, double &rx) {
    // With s = 0.42 a picture is 453.6 wide, so lx = (1080 - 907.2 - 40) / 2 = 66.4 and rx = 560,
    // which leaves equal margins on both sides.
    double w = 1080 * s, gap = 40;
    lx = (W - 2 * w - gap) / 2;
    rx = lx + w + gap;
    Picture(cr, sample.upper, lx, y, s);
    Picture(cr, sample.lower, rx, y, s);
}

// Has to be the first call of a page, because the gradient covers the whole canvas. The panel ends
// at y = 1400, which leaves a strip of 100 pixels below it.
void Frame(ArtCanvas &c, const std::string &title, const std::string &text) {
    cairo_t *cr = c.cr();
    Painter::Gradient(cr, 0, 0, W, HelpPages::HEIGHT, Rgb::Hex(0x8b74f0), Rgb::Hex(0x4b36b0));
    // Stepping by 397 and 613 and wrapping round scatters the dots without a random generator, so
    // they fall the same way on each page. For i = 3 the centre is (111, 339).
    for (int i = 0; i < 14; ++i) // soft dots of light in the background
        Painter::SoftShadow(cr, std::fmod(i * 397.0, W), std::fmod(i * 613.0, 1500.0), 90, 90, 0);
    c.Panel(50, 170, W - 100, 1230, 50);
    Painter::TitleText(cr, title, W / 2, 120, 72, GOLD, INK);
    // The game's pager draws the row of page dots under the pages.
    c.Paragraph(text, W / 2, 1180, W - 240, 44, INK);
}

// ---- the pages -------------------------------------------------------------------------------

void PageTwoPictures(ArtCanvas &c, const Sample &s) {
    Frame(c, "Spot the differences",
          "Two pictures, five differences. Find every one of them to win the level.");
    // The upper picture covers y 230 to 650 and the lower one 674 to 1094, which keeps both above
    // the paragraph at 1180.
    double scale = 0.42, x = (W - 1080 * scale) / 2;
    Picture(c.cr(), s.upper, x, 230, scale);
    Picture(c.cr(), s.lower, x, 230 + 1000 * scale + 24, scale);
}

void PageTap(ArtCanvas &c, const Sample &s) {
    Frame(c, "Tap a difference",
          "Tap a difference in either picture. Both pictures mark it as found.");
    double lx, rx, scale = 0.42;
    // The 420 passed here is the pictures' top edge and is repeated in the ring and finger
    // positions below, so these have to change together.
    Pair(c.cr(), s, 420, scale, lx, rx);
    // Differences 0 and 1 are ringed at the same offset in both pictures, as found ones.
    // Difference 2 gets no ring, only the finger on the right picture, as the one being tapped.
    for (int i = 0; i < 2; ++i) {
        double px, py;
        s.Centre(i, px, py);
        Ring(c.cr(), lx + px * scale, 420 + py * scale, 34);
        Ring(c.cr(), rx + px * scale, 420 + py * scale, 34);
    }
    double px, py;
    s.Centre(2, px, py);
    Finger(c.cr(), rx + px * scale, 420 + py * scale, 220);
}

void PageMiss(ArtCanvas &c, const Sample &s) {
    Frame(c, "Mind your lives",
          "A tap that hits no difference costs one of your three lives. With no life left the "
          "level is lost.");
    cairo_t *cr = c.cr();
    // The first two hearts are passed true and the third false, so the row shows one life already
    // lost.
    for (int i = 0; i < 3; ++i)
        c.Heart(W / 2 - 150 + i * 150, 330, 120, i < 2);
    double scale = 0.5, x = (W - 1080 * scale) / 2;
    Picture(cr, s.lower, x, 450, scale);
    // With x = 270 the cross is centred at (620, 565), which is pixel (700, 230) of the unscaled
    // picture.
    double mx = x + 540 * scale + 80, my = 450 + 230 * scale;
    // The cross is stroked twice, 32 wide in white and then 18 wide in coral, which leaves a white
    // rim of 7 pixels. The lines are laid again in each pass because cairo_stroke clears the path.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, mx - 40, my - 40);
        cairo_line_to(cr, mx + 40, my + 40);
        cairo_move_to(cr, mx + 40, my - 40);
        cairo_line_to(cr, mx - 40, my + 40);
        Painter::SetColour(cr, pass == 0 ? Rgb{1, 1, 1} : CORAL);
        cairo_set_line_width(cr, pass == 0 ? 32 : 18);
        cairo_stroke(cr);
    }
}

void PageLivesBack(ArtCanvas &c, const Sample &) {
    Frame(c, "Lives come back",
          "A lost life returns after five seconds, and every difference you find gives one back at "
          "once.");
    cairo_t *cr = c.cr();
    c.Heart(260, 560, 170, false);
    Arrow(cr, 380, 560, 580, 560, VIOLET);
    c.Heart(760, 560, 170, true);
    // a clock face showing the five seconds
    double cx = 480, cy = 420;
    cairo_arc(cr, cx, cy, 70, 0, 2 * M_PI);
    Painter::Shade(cr, Rgb{1, 1, 1}, cy - 70, cy + 70, 6);
    cairo_move_to(cr, cx, cy);
    // Angles start at the top of the dial and grow clockwise. 5/60 of a turn times 6 is half a
    // turn, so the wedge fills the right half of the face.
    cairo_arc(cr, cx, cy, 56, -M_PI / 2, -M_PI / 2 + 2 * M_PI * 5 / 60 * 6);
    cairo_close_path(cr);
    Painter::SetColour(cr, GOLD, 0.8);
    cairo_fill(cr);
    Painter::Text(cr, "5 s", cx, cy + 18, 44, INK, true);
    // a find
    cairo_arc(cr, 540, 880, 90, 0, 2 * M_PI);
    Painter::Shade(cr, TEAL, 790, 970, 6);
    cairo_move_to(cr, 495, 880);
    cairo_line_to(cr, 528, 915);
    cairo_line_to(cr, 590, 845);
    Painter::SetColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 20);
    cairo_stroke(cr);
    // Leads from the tick up towards the full heart at (760, 560), tying a find to a regained
    // life.
    Arrow(cr, 640, 840, 730, 680, TEAL);
}

void PageHint(ArtCanvas &c, const Sample &s) {
    Frame(c, "Need a hint?",
          "Tap the hint button and a glow shows you where one difference is hiding.");
    cairo_t *cr = c.cr();
    double scale = 0.55, x = (W - 1080 * scale) / 2, y = 330;
    Picture(cr, s.lower, x, y, scale);
    double px, py;
    s.Centre(3, px, py);
    double cx = x + px * scale, cy = y + py * scale;
    // The glow is a ring: transparent at radius 20, strongest at 20 + 0.75 * 90 = 87.5 and
    // transparent again at 110. The difference in its middle therefore stays visible.
    cairo_pattern_t *p = cairo_pattern_create_radial(cx, cy, 20, cx, cy, 110);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.4, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 1, 0.85, 0.3, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.3, 0);
    cairo_arc(cr, cx, cy, 110, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    c.RoundButton(W / 2, 1000, 70, GOLD.Darker(0.08));
    Painter::Text(cr, "?", W / 2, 1025, 80, {1, 1, 1}, true);
}

void PageZoom(ArtCanvas &c, const Sample &s) {
    Frame(c, "Zoom in",
          "Use the magnifier, or pinch with two fingers, to enlarge both pictures together.");
    cairo_t *cr = c.cr();
    double scale = 0.5, x = (W - 1080 * scale) / 2, y = 300;
    Picture(cr, s.upper, x, y, scale);
    // The arrows run from the two fingertips in opposite diagonal directions to show the spreading
    // pinch. The fingers are drawn afterwards, so they cover the arrows' tails.
    Arrow(cr, 470, 560, 330, 420, {1, 1, 1});
    Arrow(cr, 610, 560, 750, 700, {1, 1, 1});
    Finger(cr, 470, 560, 160);
    Finger(cr, 610, 560, 160);
    for (int i = 0; i < 2; ++i) {
        double bx = W / 2 - 100 + i * 200;
        c.RoundButton(bx, 1000, 64, VIOLET);
        cairo_new_sub_path(cr);
        cairo_arc(cr, bx - 8, 992, 24, 0, 2 * M_PI);
        cairo_move_to(cr, bx + 10, 1010);
        cairo_line_to(cr, bx + 34, 1034);
        cairo_move_to(cr, bx - 20, 992);
        cairo_line_to(cr, bx + 4, 992);
        // Both lenses carry the horizontal bar; the first gets the upright one as well, which
        // makes it a plus and leaves the second a minus.
        if (i == 0) {
            cairo_move_to(cr, bx - 8, 980);
            cairo_line_to(cr, bx - 8, 1004);
        }
        Painter::SetColour(cr, {1, 1, 1});
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
    }
}

void PageDrag(ArtCanvas &c, const Sample &s) {
    Frame(c, "Look around",
          "When the pictures are enlarged, drag with one finger to move both of them together.");
    cairo_t *cr = c.cr();
    // a zoomed-in crop of the sample
    double bx = 140, by = 260, bw = 800, bh = 760;
    cairo_save(cr);
    Painter::RoundedRect(cr, bx, by, bw, bh, 24);
    cairo_clip(cr);
    // At 1.4 times the size the frame shows picture pixels from about (214, 357) to (786, 900).
    // That lies inside the 1080 by 1000 picture, so no part of the frame stays empty.
    cairo_translate(cr, bx - 300, by - 500);
    cairo_scale(cr, 1.4, 1.4);
    cairo_set_source_surface(cr, s.lower, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    Painter::RoundedRect(cr, bx, by, bw, bh, 24);
    Painter::SetColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // The middle of the frame: 140 + 800 / 2 and 260 + 760 / 2. The finger comes after the four
    // arrows and hides where they meet.
    double cx = 540, cy = 640;
    Arrow(cr, cx, cy, cx - 200, cy, {1, 1, 1});
    Arrow(cr, cx, cy, cx + 200, cy, {1, 1, 1});
    Arrow(cr, cx, cy, cx, cy - 200, {1, 1, 1});
    Arrow(cr, cx, cy, cx, cy + 200, {1, 1, 1});
    Finger(cr, cx, cy, 200);
}

void PageMedals(ArtCanvas &c, const Sample &) {
    Frame(c, "Earn medals",
          "Find all five quickly, with few misses and no hints, for a gold medal. Silver and "
          "bronze reward "
          "the rest.");
    const Rgb metals[] = {BRONZE, GOLD, SILVER};
    const double xs[] = {250, 540, 830}, ys[] = {560, 450, 560}, rs[] = {110, 150, 110};
    // The order 0, 2, 1 draws the large gold medal last, so it would lie on top wherever its
    // neighbours reach it.
    for (int i : {0, 2, 1})
        c.Medal(xs[i], ys[i], rs[i], metals[i], true);
    for (int i = 0; i < 3; ++i) {
        Painter::StarPath(c.cr(), 420 + i * 120, 930, 46, 20);
        Painter::Shade(c.cr(), GOLD, 884, 976, 4);
    }
}

void PageMenu(ArtCanvas &c, const Sample &) {
    Frame(c, "Pick a level",
          "Tabs show all, unsolved and completed levels. A level you leave unfinished waits where "
          "you "
          "stopped.");
    cairo_t *cr = c.cr();
    const char *tabs[] = {"All", "Unsolved", "Completed"};
    for (int i = 0; i < 3; ++i) {
        // Tabs are 260 wide with gaps of 20, so the three run from 130 to 950 and are centred on
        // the page.
        double x = 130 + i * 280;
        Painter::RoundedRect(cr, x, 240, 260, 80, 30);
        Painter::Shade(cr, i == 0 ? VIOLET : Rgb{1, 1, 1}, 240, 320, i == 0 ? 0 : 3);
        Painter::Text(cr, tabs[i], x + 130, 293, 34, i == 0 ? Rgb{1, 1, 1} : VIOLET, true);
    }
    const Theme themes[] = {Theme::Countryside, Theme::City, Theme::Room,
                            Theme::Underwater,  Theme::City, Theme::Underwater};
    for (int i = 0; i < 6; ++i) {
        double x = 150 + (i % 3) * 270, y = 380 + (i / 3) * 330;
        Painter::DropShadow(cr, x, y, 240, 300, 24, 8);
        Painter::RoundedRect(cr, x, y, 240, 300, 24);
        Painter::Shade(cr, Rgb{1, 1, 1}, y, y + 300, 0);
        // Each card gets its own seed, 77 to 82, so the repeated City and Underwater themes still
        // give different scenes. These are plain scenes without differences.
        Scene scene = SceneBuilder::Build(themes[i], 77 + static_cast<std::uint64_t>(i));
        cairo_surface_t *preview = SceneBuilder::Render(scene).ToSurface();
        cairo_save(cr);
        Painter::RoundedRect(cr, x + 12, y + 12, 216, 200, 14);
        cairo_clip(cr);
        cairo_translate(cr, x + 12, y + 12);
        // Both factors come to 0.2, so the preview keeps its proportions. Change the card's
        // picture size in both directions together.
        cairo_scale(cr, 216.0 / 1080, 200.0 / 1000);
        cairo_set_source_surface(cr, preview, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(preview);
        Painter::Text(cr, std::to_string(i + 1), x + 120, y + 270, 40, INK, true);
        if (i < 2)
            c.Medal(x + 210, y + 30, 28, i == 0 ? GOLD : SILVER, true);
    }
}

} // namespace

// The sample is built before the first page, so an exception from the level maker leaves no page
// written. It is shared read-only by all the pages.
int HelpPages::WriteAll(const std::string &dir) {
    Sample sample(Theme::Countryside, 1000);
    using Page = void (*)(ArtCanvas &, const Sample &);
    // The order here sets the file numbers: entry 0 becomes help_1.png. The table must hold PAGES
    // entries, since missing ones would be null pointers that the loop calls.
    const Page pages[PAGES] = {PageTwoPictures, PageTap,  PageMiss,   PageLivesBack, PageHint,
                               PageZoom,        PageDrag, PageMedals, PageMenu};
    for (int i = 0; i < PAGES; ++i) {
        // A new canvas for each page also gives it a new drawing state, so line caps or widths
        // left by one page cannot reach the next.
        ArtCanvas canvas(WIDTH, HEIGHT);
        pages[i](canvas, sample);
        canvas.Save((fs::path(dir) / ("help_" + std::to_string(i + 1) + ".png")).string());
    }
    return PAGES;
}
