#include "tools/levelgen/DiffMeasure.h"

#include <cairo.h>

#include <cmath>

std::vector<unsigned char> DiffMeasure::Mask(int width, int height,
                                             const std::vector<DotPoint> &dots, double grow) {
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t *cr = cairo_create(surface);
    for (const DotPoint &d : dots) {
        double px, py;
        ToPixel(d, px, py);
        cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    if (grow > 0) {
        cairo_set_line_width(cr, 2 * grow);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    } else {
        // Whole pixels whose centre lies inside, so a count never includes stray edge pixels.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<unsigned char> mask(static_cast<size_t>(width) * height, 0);
    const unsigned char *data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask[static_cast<size_t>(y) * width + x] =
                data[static_cast<size_t>(y) * stride + x] ? 1 : 0;
    cairo_surface_destroy(surface);
    return mask;
}

double DiffMeasure::Distance(const unsigned char *p, const unsigned char *q) {
    double dr = p[0] - q[0], dg = p[1] - q[1], db = p[2] - q[2];
    return std::sqrt(dr * dr + dg * dg + db * db);
}

int DiffMeasure::VisiblePixels(const Picture &a, const Picture &b,
                               const std::vector<DotPoint> &dots) {
    std::vector<unsigned char> mask = Mask(a.width, a.height, dots, 0);
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (mask[static_cast<size_t>(y) * a.width + x] &&
                Distance(a.At(x, y), b.At(x, y)) >= VISIBLE_DISTANCE)
                ++count;
    return count;
}

long DiffMeasure::OutsidePixels(const Picture &a, const Picture &b,
                                const std::vector<Difference> &diffs, double change_distance,
                                int &first_x, int &first_y) {
    std::vector<unsigned char> inside(static_cast<size_t>(a.width) * a.height, 0);
    for (const Difference &d : diffs) {
        std::vector<unsigned char> mask = Mask(a.width, a.height, d.dots, TOLERANCE);
        for (size_t i = 0; i < inside.size(); ++i)
            inside[i] |= mask[i];
    }
    long count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (inside[static_cast<size_t>(y) * a.width + x])
                continue;
            if (Distance(a.At(x, y), b.At(x, y)) >= change_distance) {
                if (count == 0) {
                    first_x = x;
                    first_y = y;
                }
                ++count;
            }
        }
    return count;
}
