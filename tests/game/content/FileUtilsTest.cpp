// The extension rule that names a level picture's local file, and the cell's looser variant.
#include "game/content/FileUtils.h"

#include <gtest/gtest.h>

namespace {

struct ExtensionCase {
    const char *url;
    const char *extension;      // GetExtension: query cut
    const char *path_extension; // GetPathExtension: read as a file path
};

class FileUtilsTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(FileUtilsTest, ExtensionOfUrl) {
    EXPECT_EQ(FileUtils::GetExtension(GetParam().url), GetParam().extension);
    EXPECT_EQ(FileUtils::GetPathExtension(GetParam().url), GetParam().path_extension);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, FileUtilsTest,
    ::testing::Values(ExtensionCase{"https://cdn.example/a/b.jpg", ".jpg", ".jpg"},
                      ExtensionCase{"https://cdn.example/a/b.jpg?v=3", ".jpg", ".jpg?v=3"},
                      ExtensionCase{"https://cdn.example/a/p.png?x=1", ".png", ".png?x=1"},
                      ExtensionCase{"https://cdn.example/a/p", "", ""},
                      // The last dot after the last "/" lies inside the query.
                      ExtensionCase{"https://cdn.example/a/p.jpg?v=1.5", ".5", ".5"},
                      // A dot in the host or a folder does not count.
                      ExtensionCase{"https://cdn.example/levels.v2/pic", "", ""},
                      ExtensionCase{"https://cdn.example/a/archive.tar.gz", ".gz", ".gz"},
                      ExtensionCase{"", "", ""}, ExtensionCase{"b.jpeg", ".jpeg", ".jpeg"}));

} // namespace
