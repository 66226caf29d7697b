/*
 * Parses the catalogue, then for every entry composes one sheet in cairo, saves it and counts it.
 * Both pictures go through the same loop body, so a polygon lands on the same spot of each. The
 * output folder is made before the first sheet, and the return value is the number of entries
 * handled.
 */
#include "tools/levelgen/ReviewSheet.h"

#include "tools/levelgen/Picture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

int ReviewSheet::WriteAll(const std::string &dir, const std::string &out_dir) {
    std::ifstream in(fs::path(dir) / "Prelevels.json");
    nlohmann::json catalogue = nlohmann::json::parse(in);
    fs::create_directories(out_dir);
    int count = 0;
    for (const auto &level : catalogue) {
        std::string id = std::to_string(level["id"].get<long long>());
        fs::path pics = fs::path(dir) / "pre_levels" / id;
        Picture upper = Picture::Load((pics / "upper_image.png").string());
        Picture lower = Picture::Load((pics / "lower_image.png").string());
        cairo_surface_t *sheet =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, upper.width + 20, upper.height / 2);
        cairo_t *cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_scale(cr, 0.5, 0.5);
        for (int side = 0; side < 2; ++side) {
            cairo_save(cr);
            // Offsets are in full-size units because of the scale above: for width 1080 the second
            // picture starts at 1120, which is 560 on the sheet, after a gap of 20.
            cairo_translate(cr, side * (upper.width + 40), 0);
            cairo_surface_t *s = (side == 0 ? upper : lower).ToSurface();
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
            cairo_surface_destroy(s);
            cairo_set_source_rgb(cr, 1, 0, 0);
            cairo_set_line_width(cr, 4);
            for (const auto &d : level["diffs_arr"]) {
                // Dots count x from the middle and y upwards from the top edge: at width 1080,
                // (-540, -100) becomes (0, 100).
                for (const auto &p : d["dots"])
                    cairo_line_to(cr, p["x"].get<double>() + upper.width / 2.0,
                                  -p["y"].get<double>());
                cairo_close_path(cr);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_write_to_png(sheet, (fs::path(out_dir) / ("review_" + id + ".png")).c_str());
        cairo_surface_destroy(sheet);
        ++count;
    }
    return count;
}
