/*
 * Validates a catalogue on disk level by level and turns any fault into a report line instead of
 * stopping. CheckDirectory first finds the layout and parses the JSON, then hands each entry to
 * CheckLevel, which reads the fields, loads the pictures and asks LevelFairness for the verdict.
 * The small readers (Key, Number, Point, DemoFile, BuiltinFile) throw on bad input. Those
 * exceptions are caught per level, so one broken entry doesn't hide the results of the others.
 */
#include "tools/levelgen/LevelChecker.h"

#include "tools/levelgen/DiffMeasure.h"
#include "tools/levelgen/DifferenceMaker.h"
#include "tools/levelgen/Picture.h"
#include "tools/levelgen/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Finds a key by exact name, then ignoring letter case, as the game reads catalogues.
const json &Key(const json &object, const std::string &name) {
    if (!object.is_object())
        throw std::runtime_error("expected an object holding \"" + name + "\"");
    // A null value counts as absent here and in the loop below, so a null "id" still lets a later
    // "ID" with a value match. The exact spelling wins when both exist.
    if (auto it = object.find(name); it != object.end() && !it->is_null())
        return *it;
    for (auto it = object.begin(); it != object.end(); ++it) {
        std::string k = it.key();
        if (k.size() == name.size() &&
            std::equal(k.begin(), k.end(), name.begin(),
                       [](char a, char b) {
                           // tolower is undefined for negative values other than EOF, so a char
                           // outside ASCII must pass through unsigned char first.
                           return std::tolower(static_cast<unsigned char>(a)) ==
                                  std::tolower(static_cast<unsigned char>(b));
                       }) &&
            !it->is_null())
            return *it;
    }
    throw std::runtime_error("missing \"" + name + "\"");
}

// Integers and fractions both pass, but a quoted number such as "75" is refused.
double Number(const json &object, const std::string &name) {
    const json &v = Key(object, name);
    if (!v.is_number())
        throw std::runtime_error("\"" + name + "\" is not a number");
    return v.get<double>();
}

DotPoint Point(const json &p) {
    return {Number(p, "x"), Number(p, "y")};
}

// The local file of a picture URL in the demo layout: its path below the host, with no "..".
fs::path DemoFile(const fs::path &root, const std::string &url) {
    std::string path = url;
    if (auto scheme = path.find("://"); scheme != std::string::npos) {
        auto slash = path.find('/', scheme + 3);
        // A URL that is only a host becomes an empty path here and is refused by the check further
        // down.
        path = slash == std::string::npos ? "" : path.substr(slash);
    }
    if (auto query = path.find_first_of("?#"); query != std::string::npos)
        path.erase(query);
    // The leading slash has to go: joining root with an absolute path would discard root. The path
    // "/levels/7/a.png?v=2" loses its query above, becomes "levels/7/a.png" here and ends up as
    // root/levels/7/a.png.
    fs::path relative = fs::path(path).relative_path();
    for (const fs::path &part : relative)
        if (part == "..")
            throw std::runtime_error("picture URL leaves the catalogue folder: " + url);
    if (relative.empty())
        throw std::runtime_error("picture URL without a path: " + url);
    return root / relative;
}

// Tries the extensions in order and takes the first regular file, with the bare name last. The
// extension only locates the file, since Picture::Load decides the format from the content.
fs::path BuiltinFile(const fs::path &root, long long id, const std::string &name) {
    for (const char *ext : {".png", ".jpg", ".jpeg", ""}) {
        fs::path p = root / "pre_levels" / std::to_string(id) / (name + ext);
        if (fs::is_regular_file(p))
            return p;
    }
    throw std::runtime_error("no picture pre_levels/" + std::to_string(id) + "/" + name);
}

struct Layout {
    fs::path catalogue;
    bool builtin;
};

// The built-in catalogue wins if a folder holds both. The flag returned with the path decides
// later how CheckLevel finds its pictures.
Layout FindCatalogue(const fs::path &dir) {
    if (fs::is_regular_file(dir / "Prelevels.json"))
        return {dir / "Prelevels.json", true};
    if (fs::is_regular_file(dir / "apps" / "glimmerfold" / "levels_internal.json"))
        return {dir / "apps" / "glimmerfold" / "levels_internal.json", false};
    throw std::runtime_error("no Prelevels.json or apps/glimmerfold/levels_internal.json in " +
                             dir.string());
}

// Checks one level; returns its report line without the "level N: " prefix.
std::string CheckLevel(const json &level, const fs::path &root, bool builtin, bool &ok) {
    // Stays false until the last step, so an early return or an exception leaves the level counted
    // as failed.
    ok = false;
    long long id = Key(level, "id").get<long long>();
    const json &diffs_json = Key(level, "diffs_arr");
    if (!diffs_json.is_array())
        return "FAIL \"diffs_arr\" is not an array";
    std::vector<Difference> diffs;
    for (const json &d : diffs_json) {
        Difference diff;
        diff.center = Point(Key(d, "center"));
        for (const json &p : Key(d, "dots"))
            diff.dots.push_back(Point(p));
        diffs.push_back(diff);
    }
    if (diffs.size() != DifferenceMaker::DIFFERENCES)
        return "FAIL " + std::to_string(diffs.size()) + " differences (5 needed)";
    // The values are dropped; the calls are made for their exceptions, which fail a level whose
    // six limits are not all present and numeric.
    for (const char *key : {"gold_standard", "silver_standard"})
        for (const char *field : {"max_hints", "max_mistakes", "max_seconds"})
            Number(Key(level, key), field);

    // Built-in levels find pictures by id and fixed name and never read the URL keys; demo levels
    // go through the URL stored under the key.
    auto file = [&](const char *key, const char *name) {
        return builtin ? BuiltinFile(root, id, name)
                       : DemoFile(root, Key(level, key).get<std::string>());
    };
    Picture upper = Picture::Load(file("upper_image_url", "upper_image").string());
    Picture lower = Picture::Load(file("lower_image_url", "lower_image").string());
    // Loading the preview proves that it decodes. Its size is printed in the report but not
    // compared with anything.
    Picture preview = Picture::Load(file("preview_image_url", "preview_image").string());
    for (const Picture *p : {&upper, &lower})
        if (p->width != Scene::WIDTH || p->height != Scene::HEIGHT)
            return "FAIL picture is " + std::to_string(p->width) + " x " +
                   std::to_string(p->height) + " (1080 x 1000 needed)";
    FairnessReport fairness = LevelFairness::Check(
        DiffMeasure::View(upper), DiffMeasure::View(lower), DiffMeasure::Differences(diffs));
    if (!fairness.fair)
        return "FAIL " + fairness.fault;
    std::ostringstream report;
    report << "ok (" << (upper.lossy || lower.lossy ? "jpeg" : "png") << ", preview "
           << preview.width << "x" << preview.height << ", visible pixels";
    for (int visible : fairness.visible)
        report << ' ' << visible;
    report << ")";
    ok = true;
    return report.str();
}

} // namespace

bool LevelChecker::CheckDirectory(const std::string &dir, std::ostream &out) {
    json catalogue;
    Layout layout;
    try {
        layout = FindCatalogue(dir);
        std::ifstream in(layout.catalogue);
        catalogue = json::parse(in);
        if (!catalogue.is_array())
            throw std::runtime_error("the catalogue is not a JSON array");
    } catch (const std::exception &e) {
        out << "catalogue: FAIL " << e.what() << "\n";
        return false;
    }
    int failed = 0, index = 0;
    for (const json &level : catalogue) {
        ++index;
        // Fallback name by position, counted from 1, for an entry whose "id" is absent or can't be
        // read as a number: the third entry is reported as "#3".
        std::string name = std::string("#").append(std::to_string(index));
        bool ok = false;
        std::string line;
        try {
            // Inside the try because the conversion throws for an id such as a string; the name
            // then keeps its "#" form.
            if (level.is_object() && level.contains("id"))
                name = std::to_string(level["id"].get<long long>());
            line = CheckLevel(level, dir, layout.builtin, ok);
        } catch (const std::exception &e) {
            line = std::string("FAIL ") + e.what();
        }
        out << "level " << name << ": " << line << "\n";
        failed += ok ? 0 : 1;
    }
    out << index << " levels checked, " << failed << " failed\n";
    // An empty catalogue has no failures but still doesn't pass.
    return failed == 0 && index > 0;
}
