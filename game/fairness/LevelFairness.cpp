/*
 * Judges a picture pair by turning each difference outline into a pixel mask and comparing colours
 * inside and outside the masks. Check drives the work: equal sizes first, then the shape of each
 * outline, then changes outside all outlines, then visible change inside each one. It stops at the
 * first fault, and the later steps rely on the earlier ones having passed. Outlines arrive with y
 * up and x measured from the middle of the top edge, while masks and pictures use a top left
 * origin with y down.
 */
#include "game/fairness/LevelFairness.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Half a pixel's diagonal: a pixel whose centre lies this close to an edge is touched by it.
constexpr double HALF_DIAGONAL = 0.70711;

// Picture pixel coordinates (origin top left, y down) of a point of the outline frame.
FairPoint ToPixel(const FairPoint &p, int width) {
    // On a picture 800 wide, the dot (100, -50) becomes the pixel position (500, 50).
    return {p.x + width / 2.0, -p.y};
}

// Even-odd test: a ray runs from p to the right and each edge it meets flips the answer, so an odd
// number of hits means inside. The winding direction of the points does not matter.
bool Inside(const std::vector<FairPoint> &poly, const FairPoint &p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const FairPoint &a = poly[i], &b = poly[j];
        // The first comparison also skips horizontal edges, so the division never has a zero
        // divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// The sign tells on which side of the line from o to a the point b lies; zero means all three are
// on one line.
double Cross(const FairPoint &o, const FairPoint &a, const FairPoint &b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool SegmentsCross(const FairPoint &a, const FairPoint &b, const FairPoint &c, const FairPoint &d) {
    double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // Each segment must have its ends strictly on opposite sides of the other, so segments that
    // only touch or overlap along one line do not count as crossing.
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double SegmentDistance(const FairPoint &p, const FairPoint &a, const FairPoint &b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double length2 = dx * dx + dy * dy;
    // t is the place of the nearest point along the edge, 0 at a and 1 at b. Clamping keeps it on
    // the segment, and an edge of zero length is measured as the single point a.
    double t =
        length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Sets the pixels whose centre lies inside the polygon (even-odd rule), row by row.
void FillInside(std::vector<unsigned char> &mask, int width, int height,
                const std::vector<FairPoint> &poly) {
    std::vector<double> crossings;
    for (int y = 0; y < height; ++y) {
        double cy = y + 0.5;
        crossings.clear();
        for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            const FairPoint &a = poly[i], &b = poly[j];
            // Counting an end on the row's centre line as not above it makes a shared corner count
            // once where the outline passes through, so the crossings stay even in number and pair
            // up.
            if ((a.y > cy) != (b.y > cy))
                crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Pixels x with x + 0.5 in [left, right).
            int from = std::max(0, static_cast<int>(std::ceil(crossings[k] - 0.5)));
            int to = std::min(width, static_cast<int>(std::ceil(crossings[k + 1] - 0.5)));
            for (int x = from; x < to; ++x)
                mask[static_cast<size_t>(y) * width + x] = 1;
        }
    }
}

// Sets the pixels whose centre lies within `reach` of an edge of the polygon.
void FillEdges(std::vector<unsigned char> &mask, int width, int height,
               const std::vector<FairPoint> &poly, double reach) {
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const FairPoint &a = poly[j], &b = poly[i];
        // The edge's bounding box, widened by reach and clipped to the picture, only limits the
        // pixels to try; the distance test below decides.
        int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
        int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
        int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (SegmentDistance({x + 0.5, y + 0.5}, a, b) <= reach)
                    mask[static_cast<size_t>(y) * width + x] = 1;
    }
}

} // namespace

std::string LevelFairness::OutlineFault(const FairDifference &d, int width, int height) {
    // Has to come first: the extent check below reads dots[0], which an empty outline does not
    // have.
    if (d.dots.size() < MIN_POINTS || d.dots.size() > MAX_POINTS)
        return std::to_string(d.dots.size()) + " points (" + std::to_string(MIN_POINTS) + " to " +
               std::to_string(MAX_POINTS) + " needed)";
    // The range test is written as a negation so that a NaN coordinate, which fails every
    // comparison, is reported too.
    for (const FairPoint &p : d.dots)
        if (!(p.x >= -width / 2.0 && p.x <= width / 2.0 && p.y >= -height && p.y <= 0))
            return "point (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                   ") outside the picture";
    double l = d.dots[0].x, r = l, b = d.dots[0].y, t = b;
    for (const FairPoint &p : d.dots) {
        l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
    }
    // Measures the bounding box, not the area. The message cuts off fractions, so a width of 39.9
    // is reported as 39.
    if (r - l < MIN_ACROSS || t - b < MIN_ACROSS)
        return "only " + std::to_string(static_cast<int>(r - l)) + " x " +
               std::to_string(static_cast<int>(t - b)) + " pixels across (a fair difference is " +
               "at least " + std::to_string(static_cast<int>(MIN_ACROSS)) + " x " +
               std::to_string(static_cast<int>(MIN_ACROSS)) + ")";
    size_t n = d.dots.size();
    // Edge i runs from point i to the next. Starting j at i + 2 leaves out the neighbouring edge,
    // which shares a corner; with 4 points only the pairs 0 and 2, and 1 and 3, are compared.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            // The last edge closes the outline at point 0, so it is also a neighbour of edge 0.
            if (i == 0 && j == n - 1)
                continue;
            if (SegmentsCross(d.dots[i], d.dots[(i + 1) % n], d.dots[j], d.dots[(j + 1) % n]))
                return "edges cross (not a simple polygon)";
        }
    if (!Inside(d.dots, d.center))
        return "centre outside its polygon";
    return "";
}

std::vector<unsigned char> LevelFairness::Mask(int width, int height,
                                               const std::vector<FairPoint> &dots, double grow) {
    std::vector<unsigned char> mask(static_cast<size_t>(width) * height, 0);
    if (dots.empty())
        return mask;
    std::vector<FairPoint> pixels;
    for (const FairPoint &d : dots)
        pixels.push_back(ToPixel(d, width));
    FillInside(mask, width, height, pixels);
    // Growing adds a band around the edges to the filled inside. With grow at 2, pixels up to
    // 2.70711 from an edge are set.
    if (grow > 0)
        FillEdges(mask, width, height, pixels, grow + HALF_DIAGONAL);
    return mask;
}

double LevelFairness::Distance(const std::uint8_t *p, const std::uint8_t *q) {
    // The bytes are promoted to int before subtracting, so 10 - 200 gives -190 instead of
    // wrapping. A fourth channel is never read.
    double dr = p[0] - q[0], dg = p[1] - q[1], db = p[2] - q[2];
    return std::sqrt(dr * dr + dg * dg + db * db);
}

int LevelFairness::VisiblePixels(const FairPicture &a, const FairPicture &b,
                                 const std::vector<FairPoint> &dots) {
    // No growth here: a change in the tolerance band around the outline does not help a difference
    // to count as visible. Both pictures are read by a's size, so they must match in size.
    std::vector<unsigned char> mask = Mask(a.width, a.height, dots, 0);
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (mask[static_cast<size_t>(y) * a.width + x] &&
                Distance(a.At(x, y), b.At(x, y)) >= VISIBLE_DISTANCE)
                ++count;
    return count;
}

long LevelFairness::OutsidePixels(const FairPicture &a, const FairPicture &b,
                                  const std::vector<std::vector<FairPoint>> &outlines,
                                  double change_distance, int &first_x, int &first_y) {
    // Union of all grown outlines, so a pixel covered by any one of them is excused.
    std::vector<unsigned char> inside(static_cast<size_t>(a.width) * a.height, 0);
    for (const std::vector<FairPoint> &dots : outlines) {
        std::vector<unsigned char> mask = Mask(a.width, a.height, dots, TOLERANCE);
        for (size_t i = 0; i < inside.size(); ++i)
            inside[i] |= mask[i];
    }
    long count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (inside[static_cast<size_t>(y) * a.width + x])
                continue;
            if (Distance(a.At(x, y), b.At(x, y)) >= change_distance) {
                // The scan goes row by row, so this is the topmost changed pixel, leftmost in its
                // row. Without one, first_x and first_y keep the caller's values.
                if (count == 0) {
                    first_x = x;
                    first_y = y;
                }
                ++count;
            }
        }
    return count;
}

FairnessReport LevelFairness::Check(const FairPicture &upper, const FairPicture &lower,
                                    const std::vector<FairDifference> &diffs) {
    FairnessReport report;
    // The later steps read both pictures with the upper one's size, so unequal sizes would read
    // wrong pixels or run past the buffer.
    if (upper.width != lower.width || upper.height != lower.height) {
        report.fault = "the pictures differ in size (" + std::to_string(upper.width) + " x " +
                       std::to_string(upper.height) + " and " + std::to_string(lower.width) +
                       " x " + std::to_string(lower.height) + ")";
        return report;
    }
    for (size_t i = 0; i < diffs.size(); ++i)
        if (std::string fault = OutlineFault(diffs[i], upper.width, upper.height); !fault.empty()) {
            report.fault = "difference " + std::to_string(i + 1) + ": " + fault;
            return report;
        }
    std::vector<std::vector<FairPoint>> outlines;
    for (const FairDifference &d : diffs)
        outlines.push_back(d.dots);
    // One JPEG is enough for the wider margin, since its noise shows up in the comparison
    // whichever side it is on.
    bool lossy = upper.lossy || lower.lossy;
    int fx = 0, fy = 0;
    long outside = OutsidePixels(upper, lower, outlines,
                                 lossy ? JPEG_CHANGE_DISTANCE : PNG_CHANGE_DISTANCE, fx, fy);
    if (outside > 0) {
        std::ostringstream s;
        // Gives the place in both frames; the dot form undoes ToPixel, so pixel (500, 50) on a
        // picture 800 wide is dot (100, -50).
        s << outside << " changed pixels outside the polygons, first at pixel (" << fx << ", " << fy
          << "), dot (" << fx - upper.width / 2.0 << ", " << -fy << ")";
        report.fault = s.str();
        return report;
    }
    for (size_t i = 0; i < diffs.size(); ++i) {
        int visible = VisiblePixels(upper, lower, diffs[i].dots);
        if (visible < MIN_VISIBLE_PIXELS) {
            report.fault = "difference " + std::to_string(i + 1) + " has no visible change (" +
                           std::to_string(visible) + " pixels differ clearly, " +
                           std::to_string(MIN_VISIBLE_PIXELS) + " needed)";
            return report;
        }
        // On a fault at a later difference, the counts of the earlier ones stay in the report
        // while fair remains false.
        report.visible.push_back(visible);
    }
    report.fair = true;
    return report;
}
