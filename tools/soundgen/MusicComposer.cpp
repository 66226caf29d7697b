#include "tools/soundgen/MusicComposer.h"

#include "tools/soundgen/Voice.h"

#include <cmath>
#include <cstdint>

namespace {

class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    int Int(int lo, int hi) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return lo + static_cast<int>(state_ % static_cast<std::uint64_t>(hi - lo + 1));
    }

private:
    std::uint64_t state_;
};

// Scale steps (semitones above the tonic) of the major and natural minor scales.
const int MAJOR[7] = {0, 2, 4, 5, 7, 9, 11};
const int MINOR[7] = {0, 2, 3, 5, 7, 8, 10};

int Degree(const MusicTheme &theme, int degree) {
    const int *scale = theme.minor ? MINOR : MAJOR;
    int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return theme.key + 12 * octave + scale[((degree % 7) + 7) % 7];
}

// Progressions as scale degrees of the chord roots, four bars each.
const int PROGRESSIONS[3][4] = {{0, 5, 3, 4}, {0, 3, 5, 4}, {5, 3, 0, 4}};

} // namespace

std::vector<MusicTheme> MusicComposer::Themes() {
    return {{"meadow", 60, false, 96, 0},
            {"harbour", 57, true, 84, 1},
            {"starlight", 65, false, 72, 0}};
}

Wav MusicComposer::Compose(const MusicTheme &theme, int index) {
    Dice dice(static_cast<std::uint64_t>(theme.key * 31 + index * 7 + static_cast<int>(theme.bpm)));
    const int *progression = PROGRESSIONS[index % 3];
    double beat = 60.0 / theme.bpm;
    double bar = 4 * beat;
    // 20 to 40 seconds: whole four-bar phrases, then the home chord held to close.
    auto clip_seconds = [&](int p) { return (p * 4 + 2.5) * bar; };
    int phrases = 1;
    while (clip_seconds(phrases) < 24 + 5 * index)
        ++phrases;
    if (clip_seconds(phrases) > 40 && phrases > 1)
        --phrases;
    int bars = phrases * 4;
    Wav music(bars * bar + bar * 2.5);
    int melody_degree = 7 + dice.Int(0, 4);
    for (int b = 0; b <= bars; ++b) {
        bool last = b == bars;
        int root = last ? 0 : progression[b % 4];
        double start = b * bar;
        double hold = last ? bar * 2 : bar;
        // pad: the triad, held for the bar
        for (int k = 0; k < 3; ++k)
            music.Mix(Voice::Pad(Degree(theme, root + 2 * k), hold + 0.4), start, 0.35);
        // bass on beats one and three
        music.Mix(Voice::Bass(Degree(theme, root) - 24, last ? hold : beat * 1.8), start, 0.55);
        if (!last)
            music.Mix(Voice::Bass(Degree(theme, root + 4) - 24, beat * 1.8), start + 2 * beat,
                      0.45);
        if (last)
            break;
        // arpeggio in eighth notes
        for (int e = 0; e < 8; ++e) {
            int step = (e % 4 == 3) ? 2 : (e % 4) * 2;
            music.Mix(Voice::Pluck(Degree(theme, root + step + 7), beat * 0.9),
                      start + e * beat / 2, 0.18);
        }
        // melody: mostly steps, resting now and then, landing on a chord note each bar
        for (int q = 0; q < 4; ++q) {
            if (dice.Int(0, 5) == 0)
                continue;
            if (q == 0) {
                int chord_tone = root + 2 * dice.Int(0, 2) + 7;
                melody_degree = chord_tone + (melody_degree > chord_tone + 3 ? 7 : 0);
            } else {
                melody_degree += dice.Int(-2, 2);
            }
            melody_degree = std::max(5, std::min(14, melody_degree));
            double length = beat * (dice.Int(0, 3) == 0 ? 1.8 : 0.95);
            int note = Degree(theme, melody_degree) + 12;
            Wav voice = theme.melody == 0 ? Voice::Bell(note, length * 1.4)
                                          : Voice::Pluck(note, length * 1.4);
            music.Mix(voice, start + q * beat, 0.32);
        }
    }
    // A soft echo makes the voices sit together.
    size_t delay = static_cast<size_t>(beat * 0.75 * Wav::RATE);
    for (size_t i = delay; i < music.samples.size(); ++i)
        music.samples[i] += 0.25f * music.samples[i - delay];
    music.Normalise(0.7);
    music.Fade(0.4, 3.0);
    return music;
}
