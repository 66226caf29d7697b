// Wav: a mono sound buffer in floating point (-1..1) at 22050 Hz and its writer to a 16-bit
// PCM WAV file. Samples past full scale are clipped when written.
#pragma once

#include <string>
#include <vector>

class Wav {
public:
    static constexpr int RATE = 22050;

    std::vector<float> samples;

    explicit Wav(double seconds = 0) : samples(static_cast<size_t>(seconds * RATE), 0.0f) {}

    double Seconds() const { return static_cast<double>(samples.size()) / RATE; }
    // Adds `other` starting at `at` seconds, growing this buffer if needed.
    void Mix(const Wav &other, double at, double gain = 1.0);
    // Scales so the loudest sample reaches `peak`.
    void Normalise(double peak);
    // Fades in over `in` seconds and out to silence over the last `out` seconds.
    void Fade(double in, double out);
    // Writes a 16-bit mono PCM WAV; throws std::runtime_error on failure.
    void Save(const std::string &path) const;
};
