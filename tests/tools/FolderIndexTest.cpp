// Each folder of game/ has a README.md index with one table row per class its headers define
// ("| `Name` | ..."), so a newcomer finds a class by its folder's index. A class without its row,
// or a row for a class the folder no longer has, fails with the folder and the name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path GameSourceDir() {
    const char *dir = std::getenv("GLIMMERFOLD_SOURCE_DIR");
    return (dir ? fs::path(dir) : fs::path(LEVELGEN_TEST_SOURCE_DIR)) / "game";
}

std::string TextOf(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> SortedEntries(const fs::path &dir) {
    std::vector<fs::path> entries;
    for (const auto &entry : fs::directory_iterator(dir)) {
        entries.push_back(entry.path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Class and struct definitions at the top level of the folder's headers (not forward
// declarations, not nested types), with the header each is in.
std::map<std::string, std::string> ClassesOf(const fs::path &folder) {
    static const std::regex definition(
        R"(^(?:class|struct) +(\w+)(?: +final)?(?: *:[^;]*)? *\{?\s*$)");
    std::map<std::string, std::string> classes;
    for (const fs::path &file : SortedEntries(folder)) {
        if (file.extension() != ".h") {
            continue;
        }
        std::istringstream lines(TextOf(file));
        std::string line;
        std::smatch match;
        while (std::getline(lines, line)) {
            if (std::regex_match(line, match, definition)) {
                classes.emplace(match[1], file.filename().string());
            }
        }
    }
    return classes;
}

// The names in the first column of the index's table rows ("| `Name` | ...").
std::set<std::string> IndexedNames(const std::string &index) {
    static const std::regex row(R"(^\| *`(\w+)` *\|)");
    std::set<std::string> names;
    std::istringstream lines(index);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, match, row)) {
            names.insert(match[1]);
        }
    }
    return names;
}

std::vector<fs::path> GameFolders() {
    std::vector<fs::path> folders;
    for (const fs::path &entry : SortedEntries(GameSourceDir())) {
        if (fs::is_directory(entry)) {
            folders.push_back(entry);
        }
    }
    return folders;
}

TEST(FolderIndexTest, EveryGameFolderListsEachOfItsClassesInItsReadme) {
    std::vector<fs::path> folders = GameFolders();
    ASSERT_FALSE(folders.empty()) << "no folders under " << GameSourceDir();
    for (const fs::path &folder : folders) {
        const std::string readme = "game/" + folder.filename().string() + "/README.md";
        if (!fs::exists(folder / "README.md")) {
            ADD_FAILURE()
                << readme << " is missing: each folder of game/ has an index with one "
                << "table row per class (| `Name` | what it does | carried by | made by |)";
            continue;
        }
        const std::set<std::string> indexed = IndexedNames(TextOf(folder / "README.md"));
        const std::map<std::string, std::string> classes = ClassesOf(folder);
        for (const auto &[name, header] : classes) {
            EXPECT_TRUE(indexed.count(name))
                << readme << " has no line for class `" << name << "` (game/"
                << folder.filename().string() << "/" << header << "): add a row | `" << name
                << "` | what it does | carried by | made by |";
        }
        for (const std::string &name : indexed) {
            EXPECT_TRUE(classes.count(name))
                << readme << " lists `" << name << "`, which no header of the folder defines: "
                << "remove the row or correct the name";
        }
    }
}

} // namespace
