/*
 * Turns level specs into picture files and a JSON catalogue. WriteBuiltin and WriteDemo differ in
 * folders and URL prefix and share Generate, where a pool of threads builds, renders and saves the
 * levels. Each worker claims an index from a shared counter and fills the matching slot, so the
 * catalogue keeps list order whichever level finishes first. The catalogue is written only after
 * all workers have ended without an exception.
 */
#include "tools/levelgen/LevelWriter.h"

#include "tools/levelgen/DifferenceMaker.h"
#include "tools/levelgen/Picture.h"
#include "tools/levelgen/SceneBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// A quarter of the full 1080 x 1000 picture in both directions, so the shape is kept.
constexpr int PREVIEW_WIDTH = 270;
constexpr int PREVIEW_HEIGHT = 250;
constexpr int JPEG_QUALITY = 90;

Picture Preview(const Picture &full) {
    cairo_surface_t *source = full.ToSurface();
    cairo_surface_t *small =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, PREVIEW_WIDTH, PREVIEW_HEIGHT);
    cairo_t *cr = cairo_create(small);
    // The scale must be set before the source, because cairo fixes the source's placement with the
    // transformation in force at that moment. A width of 1080 gives a factor of 0.25.
    cairo_scale(cr, double(PREVIEW_WIDTH) / full.width, double(PREVIEW_HEIGHT) / full.height);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    Picture preview = Picture::FromSurface(small);
    cairo_surface_destroy(small);
    cairo_surface_destroy(source);
    return preview;
}

// Whatever is not "jpg" is written as PNG; LevelList::Read lets only "png" and "jpg" through.
void Save(const Picture &p, const fs::path &path, const std::string &format) {
    if (format == "jpg")
        p.SaveJpeg(path.string(), JPEG_QUALITY);
    else
        p.SavePng(path.string());
}

// Hints and mistakes are counts: written as integers, as the diagnostics reading requires.
ordered_json Standard(int hints, int mistakes, double seconds) {
    return {{"max_hints", hints}, {"max_mistakes", mistakes}, {"max_seconds", seconds}};
}

// Builds one catalogue entry; ordered_json keeps the keys in the order written here. The nested
// braces become JSON objects because each inner pair starts with a string. The gold time comes
// from the plan, while the silver limits are the same for all levels.
ordered_json Entry(const LevelPlan &plan, int number, const std::string &url_prefix,
                   const std::string &ext) {
    ordered_json diffs = ordered_json::array();
    for (const Difference &d : plan.diffs) {
        ordered_json dots = ordered_json::array();
        for (const DotPoint &p : d.dots)
            dots.push_back({{"x", p.x}, {"y", p.y}});
        diffs.push_back({{"center", {{"x", d.center.x}, {"y", d.center.y}}}, {"dots", dots}});
    }
    return {{"id", plan.id},
            {"level", number},
            {"upper_image_url", url_prefix + "upper_image." + ext},
            {"lower_image_url", url_prefix + "lower_image." + ext},
            {"preview_image_url", url_prefix + "preview_image." + ext},
            {"gold_standard", Standard(0, 1, plan.gold_seconds)},
            {"silver_standard", Standard(1, 3, 150)},
            {"diffs_arr", diffs},
            {"average_time", plan.average_time}};
}

// Generates every level into `picture_dir`/{Id}/ and returns the catalogue entries in list order.
ordered_json Generate(const std::vector<LevelSpec> &specs, const fs::path &picture_dir,
                      int first_number, const std::string &url_base) {
    // Sized up front so that threads write to different elements and need no lock, and the vector
    // never reallocates under them.
    std::vector<ordered_json> entries(specs.size());
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failure_lock;
    auto work = [&] {
        // The atomic increment hands each index to one worker only. With 3 specs, the worker that
        // draws 3 or more leaves the loop.
        for (size_t i = next++; i < specs.size(); i = next++) {
            try {
                const LevelSpec &spec = specs[i];
                // The same seed drives both the scene and its differences.
                LevelPlan plan = DifferenceMaker::Make(
                    spec.id, SceneBuilder::Build(spec.theme, spec.seed), spec.seed);
                fs::path dir = picture_dir / std::to_string(spec.id);
                fs::create_directories(dir);
                // Kept in a variable because the preview is shrunk from it; the lower picture is
                // needed just once.
                Picture upper = SceneBuilder::Render(plan.upper);
                Save(upper, dir / ("upper_image." + spec.format), spec.format);
                Save(SceneBuilder::Render(plan.lower), dir / ("lower_image." + spec.format),
                     spec.format);
                Save(Preview(upper), dir / ("preview_image." + spec.format), spec.format);
                std::string prefix = url_base + std::to_string(spec.id) + "/";
                entries[i] = Entry(plan, first_number + static_cast<int>(i), prefix, spec.format);
            } catch (...) {
                // An exception escaping a thread would end the program, so it is stored for the
                // calling thread. If several workers fail, the last one stored is reported.
                std::lock_guard<std::mutex> hold(failure_lock);
                failure = std::current_exception();
                // Moves the counter past the end: the other workers finish the level in hand and
                // take no more.
                next = specs.size();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here; a
    // 16-thread machine uses 8.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(work);
    for (std::thread &t : pool)
        t.join();
    // Read without the lock because all workers have been joined.
    if (failure)
        std::rethrow_exception(failure);
    ordered_json catalogue = ordered_json::array();
    for (ordered_json &e : entries)
        catalogue.push_back(std::move(e));
    return catalogue;
}

// Writes beside the target and then renames, so a failed write leaves an existing catalogue
// untouched. The inner braces close the stream before the rename.
void WriteText(const fs::path &path, const std::string &text) {
    fs::create_directories(path.parent_path());
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary);
        out << text << '\n';
        if (!out)
            throw std::runtime_error("cannot write " + path.string());
    }
    fs::rename(temp, path);
}

} // namespace

int LevelWriter::WriteBuiltin(const std::string &out_dir, const std::vector<LevelSpec> &specs) {
    fs::path out(out_dir);
    ordered_json catalogue = Generate(specs, out / "pre_levels", 1, "builtin://pre_levels/");
    WriteText(out / "Prelevels.json", catalogue.dump(1));
    return static_cast<int>(specs.size());
}

int LevelWriter::WriteDemo(const std::string &out_dir, const std::string &base_url,
                           const std::vector<LevelSpec> &specs) {
    fs::path out(out_dir);
    std::string base = base_url;
    // Strips trailing slashes so that the "/levels/" added below doesn't double them.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    ordered_json catalogue = Generate(specs, out / "levels", 1, base + "/levels/");
    WriteText(out / "apps" / "glimmerfold" / "levels_internal.json", catalogue.dump(1));
    return static_cast<int>(specs.size());
}
