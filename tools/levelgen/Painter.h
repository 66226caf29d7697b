// Painter: the drawing vocabulary shared by the scene and UI art painters: rounded shapes,
// shaded fills (light top, dark bottom, darker outline), soft shadows and text in DejaVu Sans.
// Stateless; every call works on the cairo context it is given.
#pragma once

#include "tools/levelgen/Rgb.h"

#include <cairo.h>

#include <string>

class Painter {
public:
    static void SetColour(cairo_t *cr, const Rgb &c, double alpha = 1.0);
    static void RoundedRect(cairo_t *cr, double x, double y, double w, double h, double r);
    static void Ellipse(cairo_t *cr, double cx, double cy, double rx, double ry);
    // Fills the current path with a vertical gradient of `c` between y0 and y1 and outlines it
    // with a darker shade; clears the path.
    static void Shade(cairo_t *cr, const Rgb &c, double y0, double y1, double outline = 3.0);
    // Fills the current path flat and outlines it; clears the path.
    static void Flat(cairo_t *cr, const Rgb &c, double outline = 3.0);
    // A soft elliptical shadow, as cast on the ground below an object.
    static void SoftShadow(cairo_t *cr, double cx, double cy, double rx, double ry,
                           double alpha = 0.3);
    // A soft drop shadow behind a rounded rectangle.
    static void DropShadow(cairo_t *cr, double x, double y, double w, double h, double r,
                           double spread);
    // Vertical gradient fill of a rectangle from `top` to `bottom`.
    static void Gradient(cairo_t *cr, double x, double y, double w, double h, const Rgb &top,
                         const Rgb &bottom);
    // Text centred on (cx, baseline y) in DejaVu Sans.
    static void Text(cairo_t *cr, const std::string &text, double cx, double y, double size,
                     const Rgb &c, bool bold = false);
    // Text with a soft dark shadow and an outline, for titles on busy backgrounds.
    static void TitleText(cairo_t *cr, const std::string &text, double cx, double y, double size,
                          const Rgb &fill, const Rgb &outline);
    // A five-pointed star path centred on (cx, cy).
    static void StarPath(cairo_t *cr, double cx, double cy, double outer, double inner);
    // A heart path filling a box of size s centred on (cx, cy).
    static void HeartPath(cairo_t *cr, double cx, double cy, double s);
};
