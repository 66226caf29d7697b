// The manifest in assets/README.md is what scene code is written against: every file it lists
// must exist in the build's assets at the stated size, and every UI picture must be listed.
#include "tools/levelgen/Picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path EnvDir(const char *name) {
    const char *dir = std::getenv(name);
    return dir ? fs::path(dir) : fs::current_path();
}

// The source tree: the environment when the test runner sets it, else where this was built from.
fs::path SourceDir() {
    const char *dir = std::getenv("GLIMMERFOLD_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(LEVELGEN_TEST_SOURCE_DIR);
}

struct Row {
    std::string file;
    int width = 0, height = 0; // 0 when the size column is not in pixels
};

std::vector<Row> ManifestRows() {
    std::ifstream in(SourceDir() / "assets" / "README.md");
    std::vector<Row> rows;
    std::regex row(R"(^\| `([^`]+)` \| ([^|]*)\|)"), pixels(R"(^\s*(\d+) x (\d+)\s*$)");
    std::string line;
    std::smatch m, p;
    while (std::getline(in, line)) {
        if (!std::regex_search(line, m, row) || m[1].str().find('{') != std::string::npos)
            continue;
        Row r{m[1].str()};
        std::string size = m[2].str();
        if (std::regex_match(size, p, pixels)) {
            r.width = std::stoi(p[1].str());
            r.height = std::stoi(p[2].str());
        }
        rows.push_back(r);
    }
    return rows;
}

} // namespace

TEST(AssetManifest, EveryListedFileExistsAtItsStatedSize) {
    fs::path build = EnvDir("GLIMMERFOLD_BUILD_DIR");
    std::vector<Row> rows = ManifestRows();
    ASSERT_GT(rows.size(), 80u) << "manifest not found or not parsed";
    for (const Row &r : rows) {
        fs::path path =
            r.file.rfind("demo-content/", 0) == 0 ? build / r.file : build / "assets" / r.file;
        ASSERT_TRUE(fs::is_regular_file(path)) << r.file;
        if (r.width > 0) {
            Picture picture = Picture::Load(path.string());
            EXPECT_EQ(picture.width, r.width) << r.file;
            EXPECT_EQ(picture.height, r.height) << r.file;
        }
    }
}

TEST(AssetManifest, EveryGeneratedUiPictureIsListed) {
    std::set<std::string> listed;
    for (const Row &r : ManifestRows())
        listed.insert(r.file);
    fs::path ui = EnvDir("GLIMMERFOLD_BUILD_DIR") / "assets" / "ui";
    int seen = 0;
    for (const auto &entry : fs::directory_iterator(ui)) {
        if (entry.path().extension() != ".png")
            continue;
        ++seen;
        EXPECT_EQ(listed.count("ui/" + entry.path().filename().string()), 1u) << entry.path();
    }
    EXPECT_GT(seen, 60);
}
