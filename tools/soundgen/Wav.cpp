/*
 * Holds the sample arithmetic and the file writer. Mix sums without limiting, so a buffer may pass
 * full scale until Normalise scales it back; Save clamps whatever still exceeds it. Fade comes
 * after Normalise in the callers, so the level is set from the unfaded sound.
 */
#include "tools/soundgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

void Wav::Mix(const Wav &other, double at, double gain) {
    size_t start = static_cast<size_t>(std::max(0.0, at) * RATE);
    // Growth is filled with silence, so mixing into an empty buffer or past its end works.
    if (samples.size() < start + other.samples.size())
        samples.resize(start + other.samples.size(), 0.0f);
    for (size_t i = 0; i < other.samples.size(); ++i)
        samples[start + i] += static_cast<float>(other.samples[i] * gain);
}

void Wav::Normalise(double peak) {
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    // An empty or silent buffer has no peak to scale by, and this avoids dividing by zero.
    if (loudest <= 0)
        return;
    float k = static_cast<float>(peak / loudest);
    for (float &s : samples)
        s *= k;
}

void Wav::Fade(double in, double out) {
    size_t n = samples.size();
    // Both lengths are capped at the buffer size to keep indices in range. In a short clip the two
    // fades overlap and multiply.
    size_t fade_in = std::min(n, static_cast<size_t>(in * RATE));
    size_t fade_out = std::min(n, static_cast<size_t>(out * RATE));
    for (size_t i = 0; i < fade_in; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(fade_in);
    // A raised-cosine tail that reaches exactly zero, so the clip ends without a click.
    for (size_t i = 0; i < fade_out; ++i) {
        double t = static_cast<double>(i + 1) / static_cast<double>(fade_out);
        samples[n - fade_out + i] *= static_cast<float>(0.5 + 0.5 * std::cos(M_PI * t));
    }
}

namespace {

// Writes the lowest byte first, as WAV requires, whatever the byte order of the host.
void Put32(std::ofstream &out, std::uint32_t v) {
    char b[4] = {char(v & 255), char((v >> 8) & 255), char((v >> 16) & 255), char((v >> 24) & 255)};
    out.write(b, 4);
}

void Put16(std::ofstream &out, std::uint16_t v) {
    char b[2] = {char(v & 255), char((v >> 8) & 255)};
    out.write(b, 2);
}

} // namespace

void Wav::Save(const std::string &path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    Put32(out, 36 + data_bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, RATE);
    Put32(out, RATE * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, data_bytes);
    for (float s : samples) {
        double v = std::clamp(static_cast<double>(s), -1.0, 1.0);
        // Clamping first keeps the value within 16 bits, where it would otherwise wrap. Full scale
        // maps to 32767 or -32767.
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
    }
    if (!out)
        throw std::runtime_error("cannot write " + path);
}
