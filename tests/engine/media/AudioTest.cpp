// Sound clips from WAV and Ogg bytes, and the headless device that lets music sequencing run
// under the fixed-step clock: a clip "plays" for exactly its length of real time.
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/DecodeError.h"
#include "engine/media/HeadlessAudioDevice.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void PutU16(std::vector<std::uint8_t> &out, unsigned v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void PutU32(std::vector<std::uint8_t> &out, unsigned v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
void PutText(std::vector<std::uint8_t> &out, const char *text) {
    out.insert(out.end(), text, text + std::strlen(text));
}

// A PCM WAV file of `frames` sample frames of a square wave.
std::vector<std::uint8_t> Wav(int rate, int channels, int bits, int frames) {
    int frame_bytes = channels * bits / 8;
    unsigned data_bytes = unsigned(frames * frame_bytes);
    std::vector<std::uint8_t> out;
    PutText(out, "RIFF");
    PutU32(out, 36 + data_bytes);
    PutText(out, "WAVEfmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, unsigned(channels));
    PutU32(out, unsigned(rate));
    PutU32(out, unsigned(rate * frame_bytes));
    PutU16(out, unsigned(frame_bytes));
    PutU16(out, unsigned(bits));
    PutText(out, "data");
    PutU32(out, data_bytes);
    for (unsigned i = 0; i < data_bytes; ++i) {
        out.push_back((i / 64) % 2 ? 0x40 : 0xC0);
    }
    return out;
}

// One Ogg page holding `body` as a single packet, with the given granule position.
void OggPage(std::vector<std::uint8_t> &out, const std::vector<std::uint8_t> &body,
             long long granule, int sequence) {
    PutText(out, "OggS");
    out.push_back(0);
    out.push_back(sequence == 0 ? 2 : 0);
    for (int i = 0; i < 8; ++i) {
        out.push_back(std::uint8_t(static_cast<unsigned long long>(granule) >> (8 * i)));
    }
    PutU32(out, 0x1234);
    PutU32(out, unsigned(sequence));
    PutU32(out, 0); // checksum: not checked when reading the length
    std::vector<std::uint8_t> lacing;
    size_t left = body.size();
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(std::uint8_t(left));
    out.push_back(std::uint8_t(lacing.size()));
    out.insert(out.end(), lacing.begin(), lacing.end());
    out.insert(out.end(), body.begin(), body.end());
}

// An Ogg Vorbis stream layout: identification header page, then audio pages ending at `samples`.
std::vector<std::uint8_t> Ogg(int rate, int channels, long long samples) {
    std::vector<std::uint8_t> id{1};
    PutText(id, "vorbis");
    PutU32(id, 0);
    id.push_back(std::uint8_t(channels));
    PutU32(id, unsigned(rate));
    PutU32(id, 0);
    PutU32(id, 128000);
    PutU32(id, 0);
    id.push_back(0xB8);
    id.push_back(1);
    std::vector<std::uint8_t> out;
    OggPage(out, id, 0, 0);
    OggPage(out, std::vector<std::uint8_t>(300, 7), samples / 2, 1);
    OggPage(out, std::vector<std::uint8_t>(40, 9), -1, 2); // a page on which no packet ends
    OggPage(out, std::vector<std::uint8_t>(300, 7), samples, 3);
    return out;
}

TEST(AudioClipTest, LengthAndFormatComeFromTheBytes) {
    struct Case {
        const char *what;
        std::vector<std::uint8_t> bytes;
        AudioFormat format;
        int channels;
        int frequency;
        double seconds;
    };
    const Case cases[] = {
        {"wav mono 16-bit", Wav(22050, 1, 16, 11025), AudioFormat::Wav, 1, 22050, 0.5},
        {"wav stereo 8-bit", Wav(8000, 2, 8, 12000), AudioFormat::Wav, 2, 8000, 1.5},
        {"ogg stereo", Ogg(44100, 2, 44100 * 3), AudioFormat::Ogg, 2, 44100, 3.0},
    };
    for (const Case &c : cases) {
        auto clip = AudioClip::FromBytes(c.bytes, "clip");
        EXPECT_EQ(clip->Format(), c.format) << c.what;
        EXPECT_EQ(clip->Channels(), c.channels) << c.what;
        EXPECT_EQ(clip->Frequency(), c.frequency) << c.what;
        EXPECT_NEAR(clip->LengthSeconds(), c.seconds, 1e-9) << c.what;
        EXPECT_EQ(clip->EncodedBytes(), c.bytes) << c.what;
    }
}

TEST(AudioClipTest, BadBytesThrowOrGiveNothing) {
    std::vector<std::uint8_t> wav = Wav(22050, 1, 16, 1000);
    std::vector<std::uint8_t> ogg = Ogg(44100, 1, 1000);
    std::vector<std::uint8_t> opus = ogg;
    std::memcpy(opus.data() + 28,
                "\x01"
                "opusxx",
                7);
    std::vector<std::uint8_t> bad_format = wav;
    bad_format[20] = 0x55; // not a format SDL reads
    const std::string text = "not a sound";
    struct Case {
        const char *what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", std::vector<std::uint8_t>(text.begin(), text.end())},
        {"wav header only", std::vector<std::uint8_t>(wav.begin(), wav.begin() + 12)},
        {"wav of unknown encoding", bad_format},
        {"ogg cut inside a page", std::vector<std::uint8_t>(ogg.begin(), ogg.end() - 10)},
        {"ogg cut inside a header", std::vector<std::uint8_t>(ogg.begin(), ogg.begin() + 20)},
        {"ogg that is not vorbis", opus},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AudioClip::TryFromBytes(c.bytes, c.what), nullptr) << c.what;
        EXPECT_THROW(AudioClip::FromBytes(c.bytes, c.what), DecodeError) << c.what;
    }
    EXPECT_EQ(AudioClip::TryLoadFile("/nonexistent/sound.wav"), nullptr);
}

void WriteFile(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

// A WAV with a LIST chunk of odd length (padded) between its format and its samples.
std::vector<std::uint8_t> WavWithListChunk() {
    std::vector<std::uint8_t> plain = Wav(16000, 2, 16, 8000);
    std::vector<std::uint8_t> out(plain.begin(), plain.begin() + 36);
    PutText(out, "LIST");
    PutU32(out, 5);
    PutText(out, "INFOx");
    out.push_back(0);
    out.insert(out.end(), plain.begin() + 36, plain.end());
    return out;
}

// OpenFile gives the clip FromBytes gives for the same file, though it reads a plain WAV's
// samples only when they are asked for; files it cannot measure from their header are read and
// judged whole, so bad ones fail as they do from bytes.
TEST(AudioClipTest, AnOpenedFileIsTheClipOfItsBytesAndReadsItsSamplesWhenAsked) {
    TempDir dir;
    std::vector<std::uint8_t> float_wav = Wav(48000, 1, 32, 4800);
    float_wav[20] = 3; // IEEE float samples
    struct Case {
        const char *what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"wav mono 16-bit", Wav(22050, 1, 16, 11025)},
        {"wav stereo 8-bit", Wav(8000, 2, 8, 12000)},
        {"wav of float samples", float_wav},
        {"wav with a chunk before its samples", WavWithListChunk()},
        {"ogg stereo", Ogg(44100, 2, 44100 * 3)},
    };
    for (const Case &c : cases) {
        std::filesystem::path file = dir / "clip.snd";
        WriteFile(file, c.bytes);
        auto from_bytes = AudioClip::FromBytes(c.bytes, "clip");
        auto opened = AudioClip::OpenFile(file.string(), "theme/clip");
        EXPECT_EQ(opened->Name(), "theme/clip") << c.what;
        EXPECT_EQ(opened->Format(), from_bytes->Format()) << c.what;
        EXPECT_EQ(opened->Channels(), from_bytes->Channels()) << c.what;
        EXPECT_EQ(opened->Frequency(), from_bytes->Frequency()) << c.what;
        EXPECT_NEAR(opened->LengthSeconds(), from_bytes->LengthSeconds(), 1e-9) << c.what;
        EXPECT_EQ(opened->EncodedBytes(), c.bytes) << c.what;
    }

    // A plain WAV's samples are read when first asked for, then kept.
    std::vector<std::uint8_t> later = Wav(22050, 1, 16, 11025);
    std::fill(later.end() - 100, later.end(), 0x11);
    WriteFile(dir / "music.wav", Wav(22050, 1, 16, 11025));
    auto music = AudioClip::OpenFile((dir / "music.wav").string(), "music");
    WriteFile(dir / "music.wav", later);
    EXPECT_EQ(music->EncodedBytes(), later);
    std::filesystem::remove(dir / "music.wav");
    EXPECT_EQ(music->EncodedBytes(), later);

    std::vector<std::uint8_t> wav = Wav(22050, 1, 16, 1000);
    std::vector<std::uint8_t> bad_format = wav;
    bad_format[20] = 0x55;
    for (const Case &c : std::initializer_list<Case>{
             {"empty", {}},
             {"wav header only", std::vector<std::uint8_t>(wav.begin(), wav.begin() + 12)},
             {"wav of unknown encoding", bad_format},
             {"ogg cut inside a header", std::vector<std::uint8_t>(20, 'O')},
         }) {
        WriteFile(dir / "bad.wav", c.bytes);
        EXPECT_EQ(AudioClip::TryOpenFile((dir / "bad.wav").string(), "bad"), nullptr) << c.what;
    }
    EXPECT_EQ(AudioClip::TryOpenFile((dir / "none.wav").string(), "none"), nullptr);
}

class AudioSourceTest : public EngineTest {
protected:
    AudioSource *MakeSource(const std::string &name = "speaker") {
        return engine.CreateObject(name)->AddComponent<AudioSource>();
    }
    HeadlessAudioDevice &Device() {
        return dynamic_cast<HeadlessAudioDevice &>(AudioDevice::Of(engine));
    }
    // Runs frames while the source plays; returns the real seconds that passed.
    double SecondsUntilSilent(AudioSource *source) {
        double start = engine.GetClock().RealTime();
        engine.RunUntil([&] { return !source->IsPlaying(); }, 10000);
        return engine.GetClock().RealTime() - start;
    }
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOfRealTimeThenStops) {
    AudioSource *source = MakeSource();
    source->clip = AudioClip::FromBytes(Wav(22050, 1, 16, 22050), "one-second");
    RunFrames(1);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(SecondsUntilSilent(source), 1.0, FRAME + 1e-9);

    // Time scale 0 (the game paused) does not hold the sound.
    engine.GetClock().SetTimeScale(0);
    source->Play();
    EXPECT_NEAR(SecondsUntilSilent(source), 1.0, FRAME + 1e-9);
    EXPECT_EQ(Device().Journal(), (std::vector<std::string>{"one-second", "one-second"}));
}

TEST_F(AudioSourceTest, PlayReplacesStopEndsLoopKeepsGoing) {
    AudioSource *source = MakeSource();
    source->clip = AudioClip::Silent("a", 2);
    source->Play();
    RunSeconds(1);
    source->clip = AudioClip::Silent("b", 0.5);
    source->Play(); // replaces "a" at once
    EXPECT_EQ(Device().PlayingClips(), (std::vector<std::string>{"b"}));
    EXPECT_NEAR(SecondsUntilSilent(source), 0.5, FRAME + 1e-9);
    EXPECT_TRUE(Device().PlayingClips().empty()); // "a" did not resume

    source->SetLoop(true);
    source->Play();
    RunSeconds(10);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOnTopAndStopWithTheSource) {
    AudioSource *source = MakeSource();
    source->clip = AudioClip::Silent("music", 5);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(AudioClip::Silent("click", 0.2), 0.5f);
    EXPECT_EQ(Device().PlayingClips(), (std::vector<std::string>{"music", "click"}));
    RunSeconds(0.3);
    EXPECT_EQ(Device().PlayingClips(), (std::vector<std::string>{"music"}));
    source->PlayOneShot(AudioClip::Silent("click", 1));
    source->Stop();
    EXPECT_TRUE(Device().PlayingClips().empty());
}

TEST_F(AudioSourceTest, HidingOrDestroyingTheObjectSilencesIt) {
    AudioSource *hidden = MakeSource("hidden");
    AudioSource *destroyed = MakeSource("destroyed");
    for (AudioSource *s : {hidden, destroyed}) {
        s->clip = AudioClip::Silent(s->Owner()->name, 5);
        s->Play();
    }
    hidden->Owner()->SetActive(false);
    engine.Destroy(destroyed->Owner());
    RunFrames(1);
    EXPECT_TRUE(Device().PlayingClips().empty());

    // A hidden source refuses to start (it could never be stopped by hiding).
    hidden->Play();
    EXPECT_TRUE(Device().PlayingClips().empty());
    EXPECT_EQ(CountLogLinesContaining("cannot play while hidden"), 1);
}

// A player that starts the next clip of a list on the first frame its source is silent, as the
// background music does.
class Sequencer : public Behaviour {
public:
    std::vector<std::shared_ptr<const AudioClip>> clips;
    std::vector<std::pair<std::string, long long>> started; // clip name, frame
    void OnStart() override { source_ = Owner()->GetComponent<AudioSource>(); }
    void OnUpdate() override {
        if (source_->IsPlaying() || next_ >= clips.size()) {
            return;
        }
        source_->clip = clips[next_++];
        source_->Play();
        started.push_back({source_->clip->Name(), Owner()->GetEngine().GetClock().FrameCount()});
    }

private:
    AudioSource *source_ = nullptr;
    size_t next_ = 0;
};

TEST_F(AudioSourceTest, MusicSequencingFollowsClipLengthsFrameByFrame) {
    SceneObject *music = engine.CreateObject("music");
    music->AddComponent<AudioSource>();
    auto *sequencer = music->AddComponent<Sequencer>();
    sequencer->clips = {AudioClip::Silent("first", 0.5), AudioClip::Silent("second", 1)};
    RunSeconds(3);
    // Frame 1 starts "first" (real time 1/60); it is silent from real time 1/60 + 0.5, i.e. at
    // frame 31, when "second" starts.
    ASSERT_EQ(sequencer->started.size(), 2u);
    EXPECT_EQ(sequencer->started[0], (std::pair<std::string, long long>{"first", 1}));
    EXPECT_EQ(sequencer->started[1], (std::pair<std::string, long long>{"second", 31}));
}

} // namespace
