// The SDL sound device opens the sound card when asked to or when the first clip plays, not when
// it is made: on SDL's dummy audio driver the clip then plays through SDL_mixer; with a driver
// that does not exist the failure is logged once and clips "play" for their length as on the
// headless device.
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "tests/support/EngineTest.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A PCM WAV of `frames` mono 16-bit samples of a square wave at 22050 Hz.
std::shared_ptr<const AudioClip> SquareWave(int frames) {
    auto u16 = [](std::vector<std::uint8_t> &out, unsigned v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto u32 = [&](std::vector<std::uint8_t> &out, unsigned v) {
        u16(out, v & 0xFFFF);
        u16(out, v >> 16);
    };
    unsigned data = unsigned(frames) * 2;
    std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
    u32(out, 36 + data);
    for (char c : std::string("WAVEfmt ")) {
        out.push_back(std::uint8_t(c));
    }
    u32(out, 16);
    u16(out, 1);
    u16(out, 1);
    u32(out, 22050);
    u32(out, 44100);
    u16(out, 2);
    u16(out, 16);
    for (char c : std::string("data")) {
        out.push_back(std::uint8_t(c));
    }
    u32(out, data);
    for (int i = 0; i < frames; ++i) {
        u16(out, (i / 50) % 2 ? 0x2000 : 0xE000);
    }
    return AudioClip::FromBytes(out, "square");
}

class SdlAudioDeviceTest : public EngineTest {
protected:
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(SdlAudioDeviceTest, TheCardOpensWhenTheFirstClipPlaysAndTheClipPlaysThroughIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    {
        SdlAudioDevice device(engine.GetClock());
        EXPECT_FALSE(device.IsOpen());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing opened before a sound plays";
        VoiceId voice = device.Play(SquareWave(22050 * 5), 1, false);
        ASSERT_TRUE(device.IsOpen()) << "the dummy audio driver opens";
        ASSERT_NE(voice, 0u);
        EXPECT_TRUE(device.IsPlaying(voice));
        device.Stop(voice);
        EXPECT_FALSE(device.IsPlaying(voice));
    }
    EXPECT_EQ(CountLogLinesContaining("no audio"), 0);
}

TEST_F(SdlAudioDeviceTest, OpenOpensTheCardBeforeAnyClipPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SdlAudioDevice device(engine.GetClock());
    ASSERT_TRUE(device.Open());
    EXPECT_TRUE(device.IsOpen());
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    VoiceId voice = device.Play(SquareWave(22050), 1, false);
    EXPECT_TRUE(device.IsPlaying(voice));
}

TEST_F(SdlAudioDeviceTest, WithoutASoundCardClipsPlayForTheirLengthAndTheFailureIsLoggedOnce) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SdlAudioDevice device(engine.GetClock());
    VoiceId first = device.Play(SquareWave(11025), 1, false); // half a second
    VoiceId second = device.Play(SquareWave(22050), 1, false);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_TRUE(device.IsPlaying(first));
    EXPECT_TRUE(device.IsPlaying(second));
    RunSeconds(0.75);
    EXPECT_FALSE(device.IsPlaying(first));
    EXPECT_TRUE(device.IsPlaying(second));
    EXPECT_EQ(CountLogLinesContaining("no audio"), 1);
}

} // namespace
