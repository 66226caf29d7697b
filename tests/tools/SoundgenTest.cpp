// Reads back the WAV files the build synthesised: format, lengths, level and clean endings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Falls back to the working directory when the variable is unset, so the tests also run by hand
// from the build folder.
fs::path Assets() {
    const char *dir = std::getenv("GLIMMERFOLD_BUILD_DIR");
    return (dir ? fs::path(dir) : fs::current_path()) / "assets";
}

struct WavFile {
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
    // Counts samples without dividing by the channels, so the result is a duration only for mono.
    // A rate of zero, as in a file that failed to parse, gives 0 instead of a division by zero.
    double Seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

// Builds a little-endian value from the last byte down to the first: the bytes 0x22, 0x56 give
// 0x5622, which is 22050.
std::uint32_t Le(const unsigned char *p, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// A minimal RIFF reader: walks the chunks, so it does not assume a fixed 44-byte header.
WavFile ReadWav(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    WavFile wav;
    // A file that can't be opened leaves bytes empty and ends here too. The returned channel count
    // of 0 is what makes ExpectClean fail.
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        return wav;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id(bytes.begin() + static_cast<long>(at),
                       bytes.begin() + static_cast<long>(at) + 4);
        size_t size = Le(&bytes[at + 4], 4);
        const unsigned char *body = &bytes[at + 8];
        // A chunk that claims more bytes than the file holds ends the walk, keeping what was read
        // before it.
        if (at + 8 + size > bytes.size())
            break;
        if (id == "fmt ") {
            wav.channels = static_cast<int>(Le(body + 2, 2));
            wav.rate = static_cast<int>(Le(body + 4, 4));
            wav.bits = static_cast<int>(Le(body + 14, 2));
        } else if (id == "data") {
            for (size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(Le(body + i, 2)));
        }
        // RIFF pads odd-sized chunks to an even length, so a 5-byte chunk advances by 8 + 5 + 1 =
        // 14.
        at += 8 + size + (size & 1);
    }
    return wav;
}

// Loudest absolute sample in [from, to), cut off at the end of the data. An empty range gives 0,
// and a sample of -32768 gives 32768, which the clipping limit also rejects.
int Peak(const std::vector<std::int16_t> &s, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to && i < s.size(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

void ExpectClean(const fs::path &path, double min_seconds, double max_seconds) {
    SCOPED_TRACE(path.string());
    WavFile wav = ReadWav(path);
    // An assertion rather than an expectation: it leaves this function before front() is called on
    // a file that could not be read.
    ASSERT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.rate, 22050);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_GE(wav.Seconds(), min_seconds);
    EXPECT_LE(wav.Seconds(), max_seconds);
    int peak = Peak(wav.samples, 0, wav.samples.size());
    EXPECT_GT(peak, 8000) << "too quiet to hear";
    EXPECT_LT(peak, 32767) << "clipped";
    // No click at either end: the first and last few milliseconds are near silence.
    EXPECT_LT(std::abs(int(wav.samples.front())), 200);
    EXPECT_LT(Peak(wav.samples, wav.samples.size() - 40, wav.samples.size()), 200);
}

} // namespace

TEST(SoundgenOutput, SoundEffectsAreShortCleanAndAudible) {
    for (const char *name :
         {"level_select", "miss", "found", "hint", "won", "home", "lost", "found_marker_1",
          "found_marker_2", "found_marker_3", "found_marker_4", "found_marker_5"})
        ExpectClean(Assets() / "sounds" / (std::string(name) + ".wav"), 0.1, 3.0);
}

TEST(SoundgenOutput, EveryThemeHasThreeClipsOfTwentyToFortySecondsThatFadeOut) {
    for (const char *theme : {"meadow", "harbour", "starlight"})
        for (int clip = 1; clip <= 3; ++clip) {
            fs::path path = Assets() / "music" / theme / ("clip_" + std::to_string(clip) + ".wav");
            ExpectClean(path, 20, 40);
            WavFile wav = ReadWav(path);
            // The fade starts well before the end: the last half second is much softer.
            size_t n = wav.samples.size();
            // 11025 samples are half a second at 22050 Hz. With an overall peak of 20000, the tail
            // has to stay below 10000.
            EXPECT_LT(Peak(wav.samples, n - 11025, n), Peak(wav.samples, 0, n) / 2) << path;
        }
}
