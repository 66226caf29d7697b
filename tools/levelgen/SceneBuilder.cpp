/*
 * Builds a level's scene from a theme and a seed, and paints it. Build hands a Layout to the
 * theme's function, which draws sizes, places and colours from the Layout's random source and
 * appends items to the scene; Paint then draws the backdrop from a second source and the items
 * over it in list order. Much hangs on the order of the draws: adding, removing or moving one call
 * can change what the later calls in that function produce for the same seed. The THEMES table
 * joins a theme to its name and its two functions.
 */
#include "tools/levelgen/SceneBuilder.h"

#include "tools/levelgen/ItemPainter.h"
#include "tools/levelgen/Painter.h"
#include "tools/levelgen/Rng.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Index: layout helper; one layout and one backdrop per theme; the table of themes; public calls.

namespace {

constexpr double W = Scene::WIDTH;
constexpr double H = Scene::HEIGHT;

// Area shared by two boxes, 0 when they are apart or merely touch. Boxes 100 x 100 at (0, 0) and
// (80, 50) share 20 x 50 = 1000.
double Overlap(const SceneItem &a, const SceneItem &b) {
    double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return (w > 0 && h > 0) ? w * h : 0;
}

// Places items so that no two crowd each other too much: a new item may cover at most
// `max_share` of any earlier item's box, nor be covered by as much.
class Layout {
    Scene &scene_;

public:
    Layout(Scene &scene, std::uint64_t seed) : scene_(scene), rng(seed) {}

    // Public because the theme functions draw sizes and colour blends from the same sequence that
    // the placing uses.
    Rng rng;

    // The list must not be empty: Int(0, -1) would take a remainder by zero.
    Rgb Pick(const std::vector<Rgb> &colours) {
        return colours[rng.Int(0, static_cast<int>(colours.size()) - 1)];
    }

    // Tries to put an item of size w x h with its bottom in [bottom0, bottom1] and its left edge
    // in [left0, left1]; returns the added item or nullptr when every try crowded.
    SceneItem *Put(ItemKind kind, double w, double h, double bottom0, double bottom1, double left0,
                   double left1, const Rgb &main, const Rgb &accent, double max_share = 0.2) {
        return PutBeside(kind, w, h, bottom0, bottom1, left0, left1, main, accent, max_share,
                         nullptr);
    }

    // Puts an item standing on `support` (a shelf, a table): overlapping it is expected.
    SceneItem *PutOn(const SceneItem &support, double surface, ItemKind kind, double w, double h,
                     double left0, double left1, const Rgb &main, const Rgb &accent) {
        // Both bottom limits are the surface, so only the left edge varies between tries. The
        // support is exempt from the crowding test, but things already standing on it are not.
        return PutBeside(kind, w, h, surface, surface, left0, left1, main, accent, 0.2, &support);
    }

private:
    // Draws a whole candidate up to 40 times and keeps the first that fits. Failed tries use up
    // random numbers too, and only asymmetric kinds draw for mirroring, so the number of draws
    // depends on the kind and on what is already placed.
    SceneItem *PutBeside(ItemKind kind, double w, double h, double bottom0, double bottom1,
                         double left0, double left1, const Rgb &main, const Rgb &accent,
                         double max_share, const SceneItem *support) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            SceneItem item;
            item.kind = kind;
            item.w = std::round(w);
            item.h = std::round(h);
            // A reversed range falls back to its first limit instead of running backwards, so a
            // narrow support still gives one place to try.
            item.x = std::round(rng.Range(left0, std::max(left0, left1)));
            // The range is for the bottom edge, so the rounded height is taken off: a bottom of
            // 250.3 and a height of 72 give y = 178.
            item.y = std::round(rng.Range(bottom0, std::max(bottom0, bottom1)) - item.h);
            item.main = main;
            item.accent = accent;
            item.mirrored = TraitsOf(kind).asymmetric && rng.Chance(0.5);
            item.variant = rng.Int(0, TraitsOf(kind).variants - 1);
            item.detail_seed = static_cast<std::uint32_t>(rng.Next());
            if (Fits(item, max_share, support)) {
                scene_.items.push_back(item);
                // This pointer lasts only until the next item is added, since the vector may move
                // its items. Callers use it at once or copy the item.
                return &scene_.items.back();
            }
        }
        // A missing item is a normal result; the layouts go on without it.
        return nullptr;
    }

public:
    // Adds an item where it stands, for backdrop pieces and clutter no edit touches.
    SceneItem &Fixed(ItemKind kind, double x, double y, double w, double h, const Rgb &main,
                     const Rgb &accent) {
        // Nothing is tested here: the box may overlap others or run off the picture. Marking it
        // not editable also makes Fits ignore it, so later items can stand in front of it.
        SceneItem item;
        item.kind = kind;
        item.x = std::round(x);
        item.y = std::round(y);
        item.w = std::round(w);
        item.h = std::round(h);
        item.main = main;
        item.accent = accent;
        item.editable = false;
        item.detail_seed = static_cast<std::uint32_t>(rng.Next());
        scene_.items.push_back(item);
        return scene_.items.back();
    }

private:
    // Finds the support by value because callers pass a copy of it, whose address is not in the
    // list.
    static bool SameBox(const SceneItem &a, const SceneItem &b) {
        return a.kind == b.kind && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }

    // Checks the picture edges, then the overlap with each editable item. Because both boxes are
    // compared, the smaller one sets the limit: at 0.1, boxes of 20000 and 6000 may share at most
    // 600. A share of 0 still lets boxes touch.
    bool Fits(const SceneItem &item, double max_share, const SceneItem *support) const {
        if (item.x < 0 || item.y < 0 || item.x + item.w > W || item.y + item.h > H)
            return false;
        for (const SceneItem &other : scene_.items) {
            if (!other.editable || (support && SameBox(other, *support)))
                continue;
            double o = Overlap(item, other);
            if (o > max_share * other.w * other.h || o > max_share * item.w * item.h)
                return false;
        }
        return true;
    }
};

// Nearer things are lower on the picture: paint in order of the bottom edge, sky things first.
void SortByDepth(Scene &scene, size_t first) {
    // Items before `first` keep their place at the back. The 2000 is larger than the picture is
    // tall, so a floating item ending at 900 gets -1100 and comes before one standing at 100. The
    // stable sort leaves equal bottoms in the order they were added, which keeps the result
    // repeatable.
    std::stable_sort(scene.items.begin() + static_cast<long>(first), scene.items.end(),
                     [](const SceneItem &a, const SceneItem &b) {
                         double da = a.floating ? a.y + a.h - 2000 : a.y + a.h;
                         double db = b.floating ? b.y + b.h - 2000 : b.y + b.h;
                         return da < db;
                     });
}

std::vector<Rgb> Hexes(std::initializer_list<unsigned> values) {
    std::vector<Rgb> out;
    for (unsigned v : values)
        out.push_back(Rgb::Hex(v));
    return out;
}

const std::vector<Rgb> &Bright() {
    static const std::vector<Rgb> colours = Hexes(
        {0xe74c3c, 0x3498db, 0xf1c40f, 0x9b59b6, 0x2ecc71, 0xe67e22, 0x1abc9c, 0xff7eb9, 0x34495e});
    return colours;
}

// ---- countryside -----------------------------------------------------------------------------

void LayCountryside(Scene &scene, Layout &lay) {
    Rgb green = Rgb::Hex(0x4f9d3a), pine = Rgb::Hex(0x2f7a4a);
    lay.Fixed(ItemKind::Sun, lay.rng.Range(60, 880), 20, 150, 150, Rgb::Hex(0xffd84a), {});
    // The left limit is taken from the widest cloud, so no drawn width can reach past the right
    // edge: 850 + 230 = 1080.
    for (int i = 0; i < 4; ++i)
        if (SceneItem *c = lay.Put(ItemKind::Cloud, lay.rng.Range(150, 230), lay.rng.Range(70, 95),
                                   110, 300, 0, W - 230, Rgb::Hex(0xfbfdff), {}, 0.05))
            c->floating = true;
    for (int i = 0; i < 3; ++i)
        if (SceneItem *b =
                lay.Put(ItemKind::Bird, lay.rng.Range(55, 75), 45, 120, 330, 0, W - 75,
                        lay.Pick(Hexes({0x3b5ba5, 0x8e44ad, 0xc0392b})), Rgb::Hex(0x223366), 0.05))
            b->floating = true;
    // Everything added from here on is depth sorted; the sun, clouds and birds stay behind it.
    size_t ground_first = scene.items.size();
    // far row on the hills
    lay.Put(ItemKind::Windmill, 130, 200, 470, 520, 20, W - 150, Rgb::Hex(0xe9d8b4),
            Rgb::Hex(0xf6f1e6), 0.05);
    for (int i = 0; i < 5; ++i)
        lay.Put(ItemKind::PineTree, lay.rng.Range(55, 75), lay.rng.Range(95, 130), 470, 540, 0,
                W - 75, pine, {}, 0.25);
    for (int i = 0; i < 2; ++i)
        lay.Put(ItemKind::House, lay.rng.Range(130, 160), lay.rng.Range(115, 140), 520, 560, 0,
                W - 160, lay.Pick(Hexes({0xf5e6c8, 0xffd6a5, 0xdbeafe, 0xfde2e4})),
                lay.Pick(Hexes({0xc0392b, 0x8e5a3c, 0x2c3e50, 0x2e86c1})), 0.1);
    // middle row
    lay.Fixed(ItemKind::Fence, 0, 600, W, 50, Rgb::Hex(0xf3ead8), {});
    for (int i = 0; i < 4; ++i)
        lay.Put(ItemKind::Tree, lay.rng.Range(110, 150), lay.rng.Range(150, 200), 640, 700, 0,
                W - 150, green.Mix(Rgb::Hex(0x86c34a), lay.rng.Unit()), {}, 0.15);
    lay.Put(ItemKind::House, 200, 180, 690, 710, 0, W - 200,
            lay.Pick(Hexes({0xf8f1e0, 0xfff3c4, 0xe8f6ef})),
            lay.Pick(Hexes({0xb03a2e, 0x5d6d7e, 0x7d3c98})), 0.1);
    for (int i = 0; i < 2; ++i)
        lay.Put(ItemKind::Haystack, lay.rng.Range(90, 120), lay.rng.Range(75, 95), 700, 760, 0,
                W - 120, Rgb::Hex(0xe8c15a), {}, 0.1);
    // front row
    for (int i = 0; i < 4; ++i)
        lay.Put(ItemKind::Sheep, lay.rng.Range(100, 120), lay.rng.Range(70, 85), 790, 990, 0,
                W - 120, Rgb::Hex(0xf7f7f2), {}, 0.1);
    for (int i = 0; i < 4; ++i)
        lay.Put(ItemKind::Bush, lay.rng.Range(90, 130), lay.rng.Range(60, 80), 780, 990, 0, W - 130,
                green.Darker(0.1), lay.Pick(Hexes({0xe74c3c, 0x9b59b6, 0xf1c40f})), 0.15);
    lay.Put(ItemKind::Mailbox, 70, 110, 830, 980, 0, W - 70,
            lay.Pick(Hexes({0x2e86c1, 0x27ae60, 0x7f8c8d})), {}, 0.1);
    lay.Put(ItemKind::Bench, 140, 80, 850, 990, 0, W - 140, Rgb::Hex(0xa0522d), {}, 0.1);
    lay.Put(ItemKind::Balloon, 60, 110, 780, 900, 0, W - 60, lay.Pick(Bright()), Rgb{1, 1, 1}, 0.1);
    // flowers: clutter that makes the search harder; never edited
    for (int i = 0; i < 26; ++i)
        lay.Fixed(ItemKind::Flower, lay.rng.Range(0, W - 26), lay.rng.Range(690, 960), 22, 36,
                  lay.Pick(Hexes({0xff6b6b, 0xffffff, 0xc39bd3, 0xffb347, 0x85c1e9})), {});
    // Sorting after the flowers are added lets them fall between the animals and bushes by their
    // own bottom edges instead of all lying on top.
    SortByDepth(scene, ground_first);
}

void PaintCountryside(cairo_t *cr, Rng &rng) {
    // The sky reaches down to 560, below the deepest dip of the far hills at 470 + 40 = 510, so no
    // gap shows between them.
    Painter::Gradient(cr, 0, 0, W, 560, Rgb::Hex(0x6cb8f0), Rgb::Hex(0xdff1ff));
    Rgb far = Rgb::Hex(0x9ccc7a), near = Rgb::Hex(0x79b957);
    // The only random value in this backdrop: it shifts both hill lines, the near one by twice the
    // angle, so they do not move in step.
    double phase = rng.Range(0, 6.28);
    cairo_move_to(cr, 0, H);
    // Steps of 20 meet the width exactly, 54 * 20 = 1080, so the ridge ends at the right edge
    // before the outline goes down to the corner.
    for (int x = 0; x <= W; x += 20)
        cairo_line_to(cr, x, 470 + 40 * std::sin(x / 170.0 + phase));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    Painter::SetColour(cr, far);
    cairo_fill(cr);
    cairo_move_to(cr, 0, H);
    for (int x = 0; x <= W; x += 20)
        cairo_line_to(cr, x, 600 + 25 * std::sin(x / 120.0 + phase * 2));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    cairo_pattern_t *p = cairo_pattern_create_linear(0, 580, 0, H);
    cairo_pattern_add_color_stop_rgb(p, 0, near.r, near.g, near.b);
    Rgb low = near.Darker(0.15);
    cairo_pattern_add_color_stop_rgb(p, 1, low.r, low.g, low.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // a winding path through the meadow
    cairo_move_to(cr, 480, 640);
    cairo_curve_to(cr, 380, 760, 700, 850, 560, H);
    Painter::SetColour(cr, Rgb::Hex(0xe3cf9c));
    cairo_set_line_width(cr, 60);
    cairo_stroke(cr);
}

// ---- city street -----------------------------------------------------------------------------

void LayCity(Scene &scene, Layout &lay) {
    for (int i = 0; i < 3; ++i)
        if (SceneItem *c = lay.Put(ItemKind::Cloud, lay.rng.Range(150, 220), lay.rng.Range(60, 85),
                                   90, 200, 0, W - 220, Rgb::Hex(0xffffff), {}, 0.05))
            c->floating = true;
    // a row of buildings across the whole width: backdrop, too big to be a fair difference
    double x = -20;
    // Neighbours overlap by 4 pixels so that rounding leaves no slit. The row starts off the left
    // edge and runs until it passes the right one, which works because Fixed tests no limits.
    while (x < W) {
        double bw = lay.rng.Range(150, 230), bh = lay.rng.Range(330, 480);
        SceneItem &b =
            lay.Fixed(ItemKind::Building, x, 620 - bh, bw, bh,
                      lay.Pick(Hexes({0xc98b6b, 0xd9c3a5, 0x8fa3b8, 0xb56f6f, 0xe0b872, 0x9e9ac8})),
                      Rgb::Hex(0x555555));
        // Fixed draws no variant, so it is set here, before another item can move the list.
        b.variant = lay.rng.Int(0, 1);
        x += bw - 4;
    }
    for (int i = 0; i < 2; ++i)
        if (SceneItem *b = lay.Put(ItemKind::Balloon, 60, 110, 200, 330, 0, W - 60,
                                   lay.Pick(Bright()), Rgb{1, 1, 1}, 0.05))
            b->floating = true;
    for (int i = 0; i < 3; ++i)
        if (SceneItem *b = lay.Put(ItemKind::Bird, 60, 42, 80, 260, 0, W - 60, Rgb::Hex(0x5d6d7e),
                                   Rgb::Hex(0x34495e), 0.05))
            b->floating = true;
    size_t ground_first = scene.items.size();
    for (int i = 0; i < 3; ++i)
        lay.Put(ItemKind::Shop, lay.rng.Range(180, 220), lay.rng.Range(150, 175), 620, 621, 0,
                W - 220, lay.Pick(Hexes({0xf4ecd8, 0xe8d5c4, 0xd5e8d4})),
                lay.Pick(Hexes({0xe74c3c, 0x27ae60, 0x2e86c1, 0x8e44ad})), 0.02);
    for (int i = 0; i < 2; ++i)
        lay.Put(ItemKind::StreetLamp, 90, 250, 700, 715, 0, W - 90, Rgb::Hex(0x3d4450), {}, 0.1);
    lay.Put(ItemKind::TrafficLight, 60, 200, 700, 715, 0, W - 60, Rgb::Hex(0x2f3640), {}, 0.1);
    lay.Put(ItemKind::Tree, 120, 190, 700, 715, 0, W - 120, Rgb::Hex(0x4f9d3a), {}, 0.15);
    lay.Put(ItemKind::Hydrant, 55, 75, 700, 715, 0, W - 55, Rgb::Hex(0xe0302a), {}, 0.1);
    lay.Put(ItemKind::TrashCan, 60, 80, 700, 715, 0, W - 60, Rgb::Hex(0x5f8f5f), {}, 0.1);
    lay.Put(ItemKind::Sign, 70, 150, 700, 715, 0, W - 70, Rgb::Hex(0x2e86c1), {}, 0.1);
    lay.Put(ItemKind::Bench, 130, 70, 700, 715, 0, W - 130, Rgb::Hex(0x3c6e47), {}, 0.1);
    // two lanes of traffic
    for (int i = 0; i < 2; ++i)
        lay.Put(ItemKind::Car, lay.rng.Range(180, 210), 100, 840, 850, 0, W - 210,
                lay.Pick(Bright()), {}, 0.05);
    lay.Put(ItemKind::Bus, 300, 150, 840, 850, 0, W - 300,
            lay.Pick(Hexes({0xf1c40f, 0xe74c3c, 0x3498db})), Rgb::Hex(0xffffff), 0.05);
    // The near lane's tops start at 975 - 100 = 875, below the far lane's lowest bottom of 850, so
    // cars of one lane never crowd out those of the other.
    for (int i = 0; i < 3; ++i)
        lay.Put(ItemKind::Car, lay.rng.Range(180, 210), 100, 975, 990, 0, W - 210,
                lay.Pick(Bright()), {}, 0.05);
    SortByDepth(scene, ground_first);
}

void PaintCity(cairo_t *cr, Rng &rng) {
    // Drawn once and before the skyline, so that sky and skyline agree on the time of day.
    bool dusk = rng.Chance(0.4);
    Painter::Gradient(cr, 0, 0, W, 620, dusk ? Rgb::Hex(0x5b6bb5) : Rgb::Hex(0x78b9ea),
                      dusk ? Rgb::Hex(0xffc58f) : Rgb::Hex(0xe9f5ff));
    // far skyline
    Painter::SetColour(cr, dusk ? Rgb::Hex(0x8a86b8) : Rgb::Hex(0xb7c9dc));
    // All towers join one path and are filled together below; the step of 70 leaves a gap of 6
    // beside each.
    for (double x = 0; x < W; x += 70) {
        double h = rng.Range(200, 380);
        cairo_rectangle(cr, x, 620 - h, 64, h);
    }
    cairo_fill(cr);
    Painter::Gradient(cr, 0, 620, W, 100, Rgb::Hex(0xc9c4bb), Rgb::Hex(0xa9a49b)); // sidewalk
    Painter::Gradient(cr, 0, 720, W, 280, Rgb::Hex(0x55585e), Rgb::Hex(0x3e4146)); // road
    Painter::SetColour(cr, Rgb::Hex(0x8d8a84));
    cairo_rectangle(cr, 0, 712, W, 10);
    cairo_fill(cr);
    Painter::SetColour(cr, Rgb::Hex(0xf5f5f5));
    for (double x = 20; x < W; x += 140)
        cairo_rectangle(cr, x, 862, 80, 10);
    cairo_fill(cr);
}

// ---- room interior ---------------------------------------------------------------------------

void LayRoom(Scene &scene, Layout &lay) {
    Rgb wood = Rgb::Hex(0x9c6b3f);
    // The wall pieces use a share of 0, which refuses even the slightest overlap. The window goes
    // in first, so it finds the wall empty.
    lay.Put(ItemKind::WindowFrame, 260, 250, 330, 360, 0, W - 260, Rgb::Hex(0xf6f1e6),
            lay.Pick(Hexes({0xc0392b, 0x2e86c1, 0x7d9a5a, 0xd4a017})), 0.0);
    for (int i = 0; i < 3; ++i)
        if (SceneItem *f = lay.Put(ItemKind::PictureFrame, lay.rng.Range(120, 170),
                                   lay.rng.Range(100, 140), 180, 380, 0, W - 170,
                                   lay.Pick(Hexes({0xc9a227, 0x8e5a3c, 0x2c3e50})), {}, 0.0))
            f->floating = true;
    if (SceneItem *c =
            lay.Put(ItemKind::Clock, 110, 110, 150, 330, 0, W - 110, lay.Pick(Bright()), {}, 0.0))
        c->floating = true;
    // two shelves with things standing on them
    for (int i = 0; i < 2; ++i) {
        SceneItem *placed = lay.Put(ItemKind::Shelf, lay.rng.Range(230, 280), 90, 470, 560, 0,
                                    W - 280, wood, {}, 0.0);
        // Without the shelf its vase and mug are left out too, as they would hang in the air.
        if (!placed)
            continue;
        placed->floating = true;
        // A copy: adding the things on the shelf may move the item list.
        const SceneItem shelf = *placed;
        // Things stand slightly inside the shelf's box and only on its right 36 percent. A shelf
        // 250 x 90 at (100, 400) gives top = 478.4 and free_left = 260.
        double top = shelf.y + shelf.h * 0.86 + 1, free_left = shelf.x + shelf.w * 0.64;
        if (SceneItem *v =
                lay.PutOn(shelf, top, ItemKind::Vase, 50, 80, free_left, shelf.x + shelf.w - 50,
                          lay.Pick(Bright()), lay.Pick(Bright())))
            v->floating = true;
        if (SceneItem *m = lay.PutOn(shelf, top, ItemKind::Mug, 46, 48, free_left,
                                     shelf.x + shelf.w - 46, lay.Pick(Bright()), {}))
            m->floating = true;
    }
    // The rug lies under everything on the floor, so it is painted before the depth order.
    lay.Fixed(ItemKind::Rug, lay.rng.Range(150, 400), 800, 500, 170, Rgb::Hex(0xb5485e),
              Rgb::Hex(0xf1c40f));
    size_t floor_first = scene.items.size();
    if (SceneItem *placed =
            lay.Put(ItemKind::Table, 280, 150, 860, 880, 60, W - 340, wood.Lighter(0.1),
                    lay.Pick(Hexes({0xfdf6e3, 0xd6eaf8, 0xfadbd8})), 0.05)) {
        const SceneItem table = *placed;
        double top = table.y + table.h * 0.1 + 1;
        lay.PutOn(table, top, ItemKind::Mug, 60, 62, table.x + 10, table.x + 100,
                  lay.Pick(Bright()), {});
        // Measured from the table's left edge, the mug ends at 160 at most and the plant starts at
        // 120 at least, so they can meet in no more than 40 pixels.
        lay.PutOn(table, top, ItemKind::Plant, 80, 110, table.x + 120, table.x + table.w - 80,
                  Rgb::Hex(0x3f9b4a), lay.Pick(Bright()));
    }
    for (int i = 0; i < 2; ++i)
        lay.Put(ItemKind::Chair, 110, 160, 880, 990, 0, W - 110,
                lay.Pick(Hexes({0x8e5a3c, 0x2e86c1, 0xc0392b})), {}, 0.15);
    lay.Put(ItemKind::Lamp, 110, 250, 760, 800, 0, W - 110,
            lay.Pick(Hexes({0xf5cba7, 0xaed6f1, 0xf9e79f})), {}, 0.1);
    lay.Put(ItemKind::Plant, 110, 160, 760, 820, 0, W - 110, Rgb::Hex(0x2f8f4a), lay.Pick(Bright()),
            0.1);
    lay.Put(ItemKind::Cat, 120, 100, 920, 995, 0, W - 120,
            lay.Pick(Hexes({0xe59866, 0x7f8c8d, 0x444444})), {}, 0.1);
    lay.Put(ItemKind::Balloon, 60, 110, 700, 900, 0, W - 60, lay.Pick(Bright()), Rgb{1, 1, 1}, 0.1);
    lay.Put(ItemKind::Vase, 70, 110, 900, 990, 0, W - 70, lay.Pick(Bright()), lay.Pick(Bright()),
            0.1);
    // dropped flowers: small clutter on the floor, never edited
    for (int i = 0; i < 8; ++i)
        lay.Fixed(ItemKind::Flower, lay.rng.Range(0, W - 24), lay.rng.Range(900, 960), 20, 34,
                  lay.Pick(Bright()), {});
    SortByDepth(scene, floor_first);
}

void PaintRoom(cairo_t *cr, Rng &rng) {
    // A plain indexed draw, tied to the four colours: the 3 has to follow the length of the list.
    Rgb wall = Hexes({0xf3e5c8, 0xdcebf2, 0xe8dff0, 0xe3f0dc})[rng.Int(0, 3)];
    Painter::Gradient(cr, 0, 0, W, 680, wall.Lighter(0.2), wall.Darker(0.08));
    Painter::SetColour(cr, wall.Darker(0.05));
    for (double x = 30; x < W; x += 90)
        cairo_rectangle(cr, x, 0, 30, 680);
    cairo_fill(cr);
    Painter::Gradient(cr, 0, 680, W, H - 680, Rgb::Hex(0xb9835a), Rgb::Hex(0x8a5a36));
    Painter::SetColour(cr, Rgb::Hex(0x6e4428), 0.5);
    cairo_set_line_width(cr, 2);
    for (double y = 720; y < H; y += 48) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    cairo_stroke(cr);
    // Painted after the wall, its stripes and the floor, from 660 to 684, so that it covers their
    // join at 680.
    Painter::Gradient(cr, 0, 660, W, 24, Rgb::Hex(0xfaf7f0), Rgb::Hex(0xd8d2c4));
    // a warm light falling from the top left
    cairo_pattern_t *p = cairo_pattern_create_radial(200, 100, 50, 200, 100, 900);
    // Both stops have the same colour and only the opacity falls, from 0.35 to 0 at a radius of
    // 900; beyond that the last stop goes on, so the rest of the room is unchanged.
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.97, 0.85, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.97, 0.85, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// ---- underwater ------------------------------------------------------------------------------

void LayUnderwater(Scene &scene, Layout &lay) {
    std::vector<Rgb> fish = Hexes({0xff8c42, 0xffd23f, 0x3ec1d3, 0xff5e78, 0xa66cff, 0x6bd66b});
    // Bubbles are added first and are not editable, so they lie behind the swimmers and take no
    // room from them.
    for (int i = 0; i < 4; ++i)
        lay.Fixed(ItemKind::Bubbles, lay.rng.Range(0, W - 80), lay.rng.Range(40, 600), 70, 110, {},
                  {});
    for (int i = 0; i < 7; ++i) {
        // Drawn once and kept, because the height and the left limit both depend on it: a fish 120
        // wide is 72 tall and starts at 960 at most.
        double fw = lay.rng.Range(100, 150);
        if (SceneItem *f = lay.Put(ItemKind::Fish, fw, fw * 0.6, 120, 700, 0, W - fw,
                                   lay.Pick(fish), lay.Pick(fish), 0.05))
            f->floating = true;
    }
    for (int i = 0; i < 2; ++i)
        if (SceneItem *j = lay.Put(ItemKind::Jellyfish, 90, 130, 180, 600, 0, W - 90,
                                   lay.Pick(Hexes({0xff9ad5, 0xc39bd3, 0x9ad5ff})), {}, 0.05))
            j->floating = true;
    if (SceneItem *t =
            lay.Put(ItemKind::Turtle, 170, 110, 200, 650, 0, W - 170, Rgb::Hex(0x4f8a3b), {}, 0.05))
        t->floating = true;
    size_t floor_first = scene.items.size();
    for (int i = 0; i < 4; ++i)
        lay.Put(ItemKind::Seaweed, lay.rng.Range(70, 100), lay.rng.Range(180, 260), 830, 900, 0,
                W - 100, Rgb::Hex(0x2f9e5a).Mix(Rgb::Hex(0x7bc043), lay.rng.Unit()), {}, 0.2);
    for (int i = 0; i < 3; ++i)
        lay.Put(ItemKind::Rock, lay.rng.Range(120, 170), lay.rng.Range(70, 100), 840, 900, 0,
                W - 170, Rgb::Hex(0x7d8a99).Mix(Rgb::Hex(0x9c8a78), lay.rng.Unit()), {}, 0.15);
    for (int i = 0; i < 3; ++i)
        lay.Put(ItemKind::Coral, lay.rng.Range(90, 120), lay.rng.Range(120, 160), 860, 960, 0,
                W - 120, lay.Pick(Hexes({0xff6f61, 0xff9f43, 0xee5a9d, 0xa55eea})), {}, 0.15);
    lay.Put(ItemKind::Chest, 150, 115, 900, 990, 0, W - 150, Rgb::Hex(0x8e5a3c), {}, 0.1);
    lay.Put(ItemKind::Anchor, 100, 140, 900, 990, 0, W - 100, Rgb::Hex(0x5d6d7e), {}, 0.1);
    for (int i = 0; i < 2; ++i)
        lay.Put(ItemKind::Crab, 110, 80, 920, 995, 0, W - 110, Rgb::Hex(0xe74c3c), {}, 0.1);
    for (int i = 0; i < 2; ++i)
        lay.Put(ItemKind::Starfish, 75, 75, 930, 995, 0, W - 75,
                lay.Pick(Hexes({0xff9f43, 0xee5a9d, 0xffd23f})), {}, 0.1);
    for (int i = 0; i < 2; ++i)
        lay.Put(ItemKind::Shell, 70, 60, 930, 995, 0, W - 70,
                lay.Pick(Hexes({0xf8c9a0, 0xfadbd8, 0xfdebd0})), {}, 0.1);
    // a shoal of small fish and scattered shells: clutter, never edited
    for (int i = 0; i < 9; ++i) {
        SceneItem &f = lay.Fixed(ItemKind::Fish, lay.rng.Range(0, W - 40), lay.rng.Range(120, 700),
                                 38, 22, lay.Pick(fish), lay.Pick(fish));
        f.mirrored = lay.rng.Chance(0.5);
    }
    for (int i = 0; i < 10; ++i)
        lay.Fixed(ItemKind::Shell, lay.rng.Range(0, W - 26), lay.rng.Range(880, 970), 24, 20,
                  Rgb::Hex(0xf0e0c0), {});
    SortByDepth(scene, floor_first);
}

void PaintUnderwater(cairo_t *cr, Rng &rng) {
    Painter::Gradient(cr, 0, 0, W, H, Rgb::Hex(0x4fc3e8), Rgb::Hex(0x0b3d6e));
    // light rays from the surface
    for (int i = 0; i < 6; ++i) {
        // Each ray is filled on its own, so that where rays cross the faint white adds up. They
        // end at 800, above the highest sand at 810.
        double x = rng.Range(0, W);
        cairo_move_to(cr, x - 40, 0);
        cairo_line_to(cr, x + 40, 0);
        cairo_line_to(cr, x + 200, 800);
        cairo_line_to(cr, x + 60, 800);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, H);
    // This line has no random part, so the sea floor is the same for every seed. Its crest at 830
    // - 20 = 810 is where the gradient starts.
    for (int x = 0; x <= W; x += 20)
        cairo_line_to(cr, x, 830 + 20 * std::sin(x / 90.0));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    cairo_pattern_t *p = cairo_pattern_create_linear(0, 810, 0, H);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.93, 0.85, 0.62);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.78, 0.66, 0.45);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Every theme in one row: its name in the level list, its layout and its backdrop, in the order
// of Theme, so a theme is looked up by its value.
struct ThemeRow {
    Theme theme;
    const char *name;
    void (*lay)(Scene &, Layout &);
    void (*paint)(cairo_t *, Rng &);
};
constexpr ThemeRow THEMES[] = {
    {Theme::Countryside, "countryside", LayCountryside, PaintCountryside},
    {Theme::City, "city", LayCity, PaintCity},
    {Theme::Room, "room", LayRoom, PaintRoom},
    {Theme::Underwater, "underwater", LayUnderwater, PaintUnderwater},
};

// Runs at compile time. The last line compares the table's length with the last theme, so a theme
// added after Underwater has to be named there as well.
constexpr bool RowsFollowTheThemes() {
    for (size_t i = 0; i < std::size(THEMES); ++i) {
        if (static_cast<size_t>(THEMES[i].theme) != i) {
            return false;
        }
    }
    return static_cast<size_t>(Theme::Underwater) + 1 == std::size(THEMES);
}
static_assert(RowsFollowTheThemes(), "THEMES must list every Theme once, in declaration order");

// Plain indexing without a search or a range test; the assertion above is what makes the row match
// the theme.
const ThemeRow &RowOf(Theme theme) {
    return THEMES[static_cast<size_t>(theme)];
}

} // namespace

Scene SceneBuilder::Build(Theme theme, std::uint64_t seed) {
    Scene scene;
    scene.theme = theme;
    scene.seed = seed;
    // Layout and backdrop get different seeds from the same number, 7936 and 104732 for seed 1, so
    // a changed layout leaves the backdrop as it was.
    Layout lay(scene, seed * 7919 + 17);
    RowOf(theme).lay(scene, lay);
    return scene;
}

void SceneBuilder::Paint(cairo_t *cr, const Scene &scene) {
    // Starts afresh from the scene's seed on each call, so scenes that differ only in their items
    // get the same backdrop.
    Rng rng(scene.seed * 104729 + 3);
    RowOf(scene.theme).paint(cr, rng);
    for (const SceneItem &item : scene.items)
        ItemPainter::Paint(cr, item);
}

// Colours offered for a kind in a theme. The layouts paint the leafy kinds below in greens, so
// their list holds warm colours only.
std::vector<Rgb> SceneBuilder::Palette(Theme theme, ItemKind kind) {
    switch (kind) {
    case ItemKind::Tree:
    case ItemKind::PineTree:
    case ItemKind::Bush:
    case ItemKind::Plant:
    case ItemKind::Seaweed:
        return Hexes({0xe67e22, 0xc0392b, 0xf0b429, 0xd35400});
    default:
        break;
    }
    std::vector<Rgb> colours = Bright();
    // Bright has no white; only this theme adds it, to the copy made above.
    if (theme == Theme::Underwater)
        colours.push_back(Rgb::Hex(0xffffff));
    return colours;
}

Picture SceneBuilder::Render(const Scene &scene) {
    cairo_surface_t *surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, Scene::WIDTH, Scene::HEIGHT);
    cairo_t *cr = cairo_create(surface);
    Paint(cr, scene);
    cairo_destroy(cr);
    Picture picture = Picture::FromSurface(surface);
    cairo_surface_destroy(surface);
    return picture;
}

// Matches the exact, case-sensitive name. On an unknown name it returns false and leaves `theme`
// untouched.
bool ParseTheme(const std::string &name, Theme &theme) {
    for (const ThemeRow &row : THEMES) {
        if (name == row.name) {
            theme = row.theme;
            return true;
        }
    }
    return false;
}

// Gives back the same spelling that ParseTheme accepts, as both read the table.
std::string ThemeName(Theme theme) {
    return RowOf(theme).name;
}
