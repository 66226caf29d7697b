/*
 * Turns one scene into a level by editing items in two copies of it until enough differences fit.
 * Each attempt picks edits at random and keeps one only if its padded region stays in the picture,
 * is not too hidden and lies clear of those already chosen. The regions then become octagons, both
 * scenes are rendered, and the pixels decide: each octagon must show plenty of change and nothing
 * may change outside them. A failed attempt is thrown away whole, and the next starts again from
 * the untouched scene.
 */
#include "tools/levelgen/DifferenceMaker.h"

#include "tools/levelgen/DiffMeasure.h"
#include "tools/levelgen/Picture.h"
#include "tools/levelgen/Rng.h"
#include "tools/levelgen/SceneBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

struct Box {
    double l, t, r, b;
    double Width() const { return r - l; }
    double Height() const { return b - t; }
    Box Union(const Box &o) const {
        return {std::min(l, o.l), std::min(t, o.t), std::max(r, o.r), std::max(b, o.b)};
    }
    Box Grown(double g) const { return {l - g, t - g, r + g, b + g}; }
    // The comparisons are strict, so boxes that merely share an edge do not intersect.
    bool Intersects(const Box &o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
    double Area() const { return std::max(0.0, Width()) * std::max(0.0, Height()); }
};

// Rounds outwards to whole pixels so that no part of the item is lost: x = 10.4 with w = 20 gives
// 10 to 31.
Box BoxOf(const SceneItem &it) {
    return {std::floor(it.x), std::floor(it.y), std::ceil(it.x + it.w), std::ceil(it.y + it.h)};
}

// Share of the box hidden by visible items later in the list, which are taken to lie on top.
// Overlaps are added up per item, so the result can overstate the cover and even pass 1: two items
// over the same 1500 pixels of a 100 by 100 box count as 0.3, not 0.15. The box must have a
// non-zero area.
double Covered(const Box &box, const Scene &scene, size_t index) {
    double covered = 0;
    for (size_t j = index + 1; j < scene.items.size(); ++j) {
        const SceneItem &o = scene.items[j];
        if (!o.visible)
            continue;
        Box ob = BoxOf(o);
        Box cut{std::max(box.l, ob.l), std::max(box.t, ob.t), std::min(box.r, ob.r),
                std::min(box.b, ob.b)};
        if (cut.Width() > 0 && cut.Height() > 0)
            covered += cut.Area();
    }
    return covered / box.Area();
}

enum class Edit { Remove, Add, Recolour, Move, Resize, Mirror, Detail };
// Make draws an index from 0 to 6 into this array, so a change in its length has to be matched
// there.
constexpr std::array<Edit, 7> ALL_EDITS = {Edit::Remove, Edit::Add,    Edit::Recolour, Edit::Move,
                                           Edit::Resize, Edit::Mirror, Edit::Detail};

const char *EditName(Edit e) {
    switch (e) {
    case Edit::Remove:
        return "remove";
    case Edit::Add:
        return "add";
    case Edit::Recolour:
        return "recolour";
    case Edit::Move:
        return "move";
    case Edit::Resize:
        return "resize";
    case Edit::Mirror:
        return "mirror";
    case Edit::Detail:
        return "detail";
    }
    return "?";
}

// Items that others stand on: removing or moving them would leave things floating.
bool IsSupport(ItemKind k) {
    return k == ItemKind::Shelf || k == ItemKind::Table;
}

constexpr double MIN_SIZE = 45;     // an edited item is at least this wide and high
constexpr double MAX_SIZE = 330;    // and no bigger, so a polygon stays a fair target
constexpr double MIN_SPACING = 170; // between the centres of two differences
constexpr double GAP = 12;          // between two polygons
// The generator asks for more than the checker's minimum, so every made difference is plain.
constexpr int GENERATED_VISIBLE_PIXELS = 1000;

struct Chosen {
    // Valid in both scenes: they start as copies, and edits change or hide items but never insert,
    // erase or reorder them.
    size_t index;
    Edit edit;
    Box region; // before and after boxes, padded
    double pad;
};

// Holds the two scenes of one attempt. The generator is shared by reference, so an attempt that
// fails still moves it on and the next one makes different choices.
class Attempt {
public:
    Attempt(const Scene &upper, Rng &rng) : upper_(upper), lower_(upper), rng_(rng) {}

    // Makes at most 30 random picks among the items that suit the edit, possibly the same item
    // more than once. Nothing is written to the scenes or to chosen until a pick passes every
    // test, so a false return leaves them as they were.
    bool TryEdit(Edit edit, std::vector<Chosen> &chosen) {
        std::vector<size_t> candidates;
        for (size_t i = 0; i < upper_.items.size(); ++i)
            if (Eligible(i, edit))
                candidates.push_back(i);
        for (int tries = 0; tries < 30 && !candidates.empty(); ++tries) {
            size_t i = candidates[static_cast<size_t>(
                rng_.Int(0, static_cast<int>(candidates.size()) - 1))];
            SceneItem before = lower_.items[i];
            SceneItem after = before;
            bool hide_upper = false;
            if (!Apply(edit, after, hide_upper))
                continue;
            // The region covers the item both before and after the edit, because the player may
            // spot the change at either place.
            Box both = Both(BoxOf(before), after);
            double pad = Pad(both);
            Box region = both.Grown(pad);
            if (!Acceptable(region, i, after, chosen))
                continue;
            lower_.items[i] = after;
            // An addition is made by hiding the item in the upper scene; the lower one keeps it,
            // so it appears there as something extra.
            if (hide_upper) {
                upper_.items[i].visible = false;
                lower_.items[i].visible = true;
            }
            chosen.push_back({i, edit, region, pad});
            return true;
        }
        return false;
    }

    Scene &Upper() { return upper_; }
    Scene &Lower() { return lower_; }

private:
    bool Eligible(size_t i, Edit edit) const {
        const SceneItem &it = upper_.items[i];
        // The size limits apply to the item before the edit. An item already hidden in the upper
        // scene by an addition drops out here as well.
        if (!it.editable || !it.visible || it.w < MIN_SIZE || it.h < MIN_SIZE || it.w > MAX_SIZE ||
            it.h > MAX_SIZE)
            return false;
        if (IsSupport(it.kind) && edit != Edit::Recolour && edit != Edit::Detail)
            return false;
        // A pink cloud reads as a sunset, not as a difference.
        if (edit == Edit::Recolour && it.kind == ItemKind::Cloud)
            return false;
        // Mirroring a symmetric item would change nothing the player could see.
        if (edit == Edit::Mirror && !TraitsOf(it.kind).asymmetric)
            return false;
        if (edit == Edit::Detail && TraitsOf(it.kind).variants < 2)
            return false;
        // An item that is a quarter or more hidden is passed over, since an edit to it could be
        // mostly out of sight.
        return Covered(BoxOf(it), upper_, i) < 0.25;
    }

    bool Apply(Edit edit, SceneItem &it, bool &hide_upper) {
        switch (edit) {
        case Edit::Remove:
            it.visible = false;
            return true;
        case Edit::Add:
            hide_upper = true;
            return true;
        case Edit::Mirror:
            it.mirrored = !it.mirrored;
            return true;
        case Edit::Detail:
            // Steps to the next variant and wraps round: with 3 variants, 2 becomes 0. Eligible
            // requires at least two, so the result differs from the present one.
            it.variant = (it.variant + 1) % TraitsOf(it.kind).variants;
            return true;
        case Edit::Recolour: {
            std::vector<Rgb> palette = SceneBuilder::Palette(upper_.theme, it.kind);
            // Twelve draws from the palette, each accepted only if far enough from the present
            // colour. If none is, the edit fails for this pick and TryEdit moves on to another.
            for (int k = 0; k < 12; ++k) {
                Rgb c =
                    palette[static_cast<size_t>(rng_.Int(0, static_cast<int>(palette.size()) - 1))];
                if (c.Distance(it.main) >= 150) {
                    it.main = c;
                    return true;
                }
            }
            return false;
        }
        case Edit::Move: {
            // Far enough to see, near enough that before and after make one compact target.
            double angle = it.floating ? rng_.Range(0, 2 * M_PI) : (rng_.Chance(0.5) ? 0 : M_PI);
            // The item's extent along the direction of travel. Moving sideways, an item 100 wide
            // and 60 high has a span of 100 and goes 70 to 100 pixels; one 45 wide would go at
            // most 45, so the floor of 70 applies.
            double span = std::abs(std::cos(angle)) * it.w + std::abs(std::sin(angle)) * it.h;
            double dist = std::max(70.0, rng_.Range(0.7, 1.0) * span);
            it.x = std::round(it.x + dist * std::cos(angle));
            it.y = std::round(it.y + dist * std::sin(angle));
            return true;
        }
        case Edit::Resize: {
            // Shrinks only if the smaller side stays at least MIN_SIZE: 64 would become 44.8, so
            // that item grows, while 65 gives 45.5 and leaves the choice to chance.
            double f = (std::min(it.w, it.h) * 0.7 >= MIN_SIZE && rng_.Chance(0.5)) ? 0.7 : 1.35;
            // Floating items keep their centre, the others their bottom edge. A standing item with
            // y = 200 and h = 100 shrinks to h = 70 at y = 230, so its foot stays at 300.
            double cx = it.x + it.w / 2, anchor = it.floating ? it.y + it.h / 2 : it.y + it.h;
            it.w = std::round(it.w * f);
            it.h = std::round(it.h * f);
            it.x = std::round(cx - it.w / 2);
            it.y = std::round(it.floating ? anchor - it.h / 2 : anchor - it.h);
            return true;
        }
        }
        return false;
    }

    // Grows with the shorter side: a 100 by 60 box gets 6 + 0.12 * 60 = 13.2 on every side.
    static double Pad(const Box &both) { return 6 + 0.12 * std::min(both.Width(), both.Height()); }

    static Box Both(const Box &before, const SceneItem &after) {
        return after.visible ? before.Union(BoxOf(after)) : before;
    }

    bool Acceptable(const Box &region, size_t index, const SceneItem &after,
                    const std::vector<Chosen> &chosen) const {
        if (region.l < 1 || region.t < 1 || region.r > Scene::WIDTH - 1 ||
            region.b > Scene::HEIGHT - 1)
            return false;
        // Checked again after the edit, as a moved or enlarged item may now lie under a later one.
        // A removed item has nothing left to cover.
        if (after.visible && Covered(BoxOf(after), lower_, index) >= 0.25)
            return false;
        double cx = (region.l + region.r) / 2, cy = (region.t + region.b) / 2;
        for (const Chosen &c : chosen) {
            // An item is edited at most once. Growing just one of the two regions is enough to
            // keep GAP between them.
            if (c.index == index || region.Grown(GAP).Intersects(c.region))
                return false;
            double ox = (c.region.l + c.region.r) / 2, oy = (c.region.t + c.region.b) / 2;
            if (std::hypot(cx - ox, cy - oy) < MIN_SPACING)
                return false;
        }
        return true;
    }

    Scene upper_, lower_;
    Rng &rng_;
};

// An octagon inside `region` that still holds the unpadded box: the corner cuts are at most
// twice the padding, so the box's corners stay inside.
Difference Octagon(const Box &region, double pad, const std::string &kind) {
    // For a 100 by 60 box with a pad of 13.2 the cut is 22.4. The box's corner lies 13.2 in from
    // both edges, and 13.2 + 13.2 is more than 22.4, so it stays inside. The 0.3 limit keeps the
    // two cuts on a short side from meeting.
    double c = std::min(2 * pad - 4, 0.3 * std::min(region.Width(), region.Height()));
    const double pts[8][2] = {{region.l + c, region.t}, {region.r - c, region.t},
                              {region.r, region.t + c}, {region.r, region.b - c},
                              {region.r - c, region.b}, {region.l + c, region.b},
                              {region.l, region.b - c}, {region.l, region.t + c}};
    Difference d;
    d.kind = kind;
    for (auto &p : pts)
        d.dots.push_back(ToPivot(std::round(p[0]), std::round(p[1])));
    d.center =
        ToPivot(std::round((region.l + region.r) / 2), std::round((region.t + region.b) / 2));
    return d;
}

} // namespace

LevelPlan DifferenceMaker::Make(int id, const Scene &scene, std::uint64_t seed) {
    // One generator serves all attempts. Seeding it again inside the loop would repeat the same
    // failed choices.
    Rng rng(seed * 2654435761ull + 99);
    for (int attempt = 0; attempt < 80; ++attempt) {
        Attempt a(scene, rng);
        std::vector<Edit> order(ALL_EDITS.begin(), ALL_EDITS.end());
        // A Fisher-Yates shuffle, so that no kind of edit regularly gets the first pick of the
        // free space.
        for (size_t i = order.size() - 1; i > 0; --i)
            std::swap(order[i], order[static_cast<size_t>(rng.Int(0, static_cast<int>(i)))]);
        std::vector<Chosen> chosen;
        // Distinct kinds of edit first, then any kind again if some could not be placed.
        for (Edit e : order)
            if (chosen.size() < DIFFERENCES)
                a.TryEdit(e, chosen);
        for (int extra = 0; chosen.size() < DIFFERENCES && extra < 20; ++extra)
            a.TryEdit(ALL_EDITS[static_cast<size_t>(rng.Int(0, 6))], chosen);
        if (chosen.size() < DIFFERENCES)
            continue;
        // Order the differences top to bottom, left to right, so the catalogue reads naturally.
        std::sort(chosen.begin(), chosen.end(), [](const Chosen &x, const Chosen &y) {
            // Tops are grouped into bands by rounding t / 250, then sorted by left edge within a
            // band. Tops of 100 and 120 share band 0, while 130 gives 0.52 and falls into band 1.
            return std::make_pair(std::round(x.region.t / 250), x.region.l) <
                   std::make_pair(std::round(y.region.t / 250), y.region.l);
        });
        LevelPlan plan;
        plan.id = id;
        plan.upper = a.Upper();
        plan.lower = a.Lower();
        for (const Chosen &c : chosen)
            plan.diffs.push_back(Octagon(c.region, c.pad, EditName(c.edit)));
        Picture up = SceneBuilder::Render(plan.upper), low = SceneBuilder::Render(plan.lower);
        bool fair = true;
        for (const Difference &d : plan.diffs)
            fair = fair && DiffMeasure::VisiblePixels(up, low, d.dots) >= GENERATED_VISIBLE_PIXELS;
        int fx = 0, fy = 0;
        // A single changed pixel outside the polygons rejects the attempt. The position of the
        // first one is required by the call but not used here.
        fair = fair && DiffMeasure::OutsidePixels(up, low, plan.diffs,
                                                  DiffMeasure::PNG_CHANGE_DISTANCE, fx, fy) == 0;
        if (!fair)
            continue;
        plan.upper_picture = std::move(up);
        plan.lower_picture = std::move(low);
        // Gives 60 to 90 seconds in steps of 5. The average time is longer by a random factor, so
        // 60 leads to something between 75 and 96.
        plan.gold_seconds = 60 + 5 * rng.Int(0, 6);
        plan.average_time = std::round(plan.gold_seconds * rng.Range(1.25, 1.6));
        return plan;
    }
    // Reached only when all 80 attempts have failed; the caller gets an exception instead of a
    // partial plan.
    throw std::runtime_error("level " + std::to_string(id) + ": no fair set of differences found");
}
