// Rgb: a colour with channels in 0..1, with the small set of operations the painters use to
// derive shades (lighter top, darker outline) from one base colour.
#pragma once

#include <algorithm>
#include <cmath>

struct Rgb {
    double r = 0, g = 0, b = 0;

    static Rgb Hex(unsigned v) {
        return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
    }
    Rgb Mix(const Rgb &o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
    }
    Rgb Lighter(double t) const { return Mix({1, 1, 1}, t); }
    Rgb Darker(double t) const { return Mix({0, 0, 0}, t); }
    // Euclidean distance in 0..255 units, the measure the checker also uses.
    double Distance(const Rgb &o) const {
        double dr = (r - o.r) * 255, dg = (g - o.g) * 255, db = (b - o.b) * 255;
        return std::sqrt(dr * dr + dg * dg + db * db);
    }
};
