// A PNG file read and decoded on the worker pool: the picture has its header's size at once and
// its pixels at the first draw; a file cut short, gone by the time the worker reads it, or no PNG
// gives no pixels, and nothing waits for ever.
#include "engine/media/BackgroundDecode.h"
#include "engine/net/WorkerPool.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>

namespace {

void WriteFile(const std::filesystem::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(BackgroundDecodeTest, AFileIsReadOnAWorkerAndAnUnreadableOneGivesNoPixels) {
    TempDir files;
    const std::string png = test_pictures::BlankPng(12, 7);
    struct Case {
        const char *what;
        std::string bytes;
        // Done to the file after its header was read, before the worker reads it.
        std::function<void(const std::filesystem::path &)> then;
        bool decodes;
    };
    const Case cases[] = {
        {"a whole PNG", png, nullptr, true},
        {"cut after its header", png.substr(0, 40), nullptr, false},
        {"removed once its header was read", png,
         [](const std::filesystem::path &p) { std::filesystem::remove(p); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::path path = files / "picture.png";
        WriteFile(path, c.bytes);
        std::optional<std::vector<std::uint8_t>> header =
            BackgroundDecode::ReadHeader(path.string());
        ASSERT_TRUE(header);
        // The workers are held until the file has had its change, so they read it afterwards.
        std::promise<void> changed;
        std::shared_future<void> gate = changed.get_future().share();
        for (int i = 0; i < WorkerPool::SharedWorkers(); ++i) {
            WorkerPool::Shared().Enqueue([gate] { gate.wait(); });
        }
        std::shared_ptr<Texture> texture = BackgroundDecode::StartFile(
            path.string(), *header, [](Texture &t, std::shared_ptr<Texture> decoded) {
                BackgroundDecode::FillFrom(t, std::move(decoded), [](Texture &) {});
            });
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width, 12);
        EXPECT_EQ(texture->height, 7);
        EXPECT_TRUE(texture->rgba.empty()) << "pixels only at the first draw";
        if (c.then) {
            c.then(path);
        }
        changed.set_value();
        texture->fill_when_drawn(*texture);
        EXPECT_EQ(texture->rgba.size(), c.decodes ? 12u * 7u * 4u : 0u);
    }
    EXPECT_FALSE(BackgroundDecode::ReadHeader((files / "missing.png").string()));
    WriteFile(files / "not.png", "\xFF\xD8\xFF\xE0 a JPEG's start, not a PNG");
    std::optional<std::vector<std::uint8_t>> jpeg =
        BackgroundDecode::ReadHeader((files / "not.png").string());
    ASSERT_TRUE(jpeg);
    EXPECT_FALSE(BackgroundDecode::StartFile((files / "not.png").string(), *jpeg,
                                             [](Texture &, std::shared_ptr<Texture>) {}));
}

} // namespace
