/*
 * Renders each instrument sample by sample: time is the index over Wav::RATE, and a waveform at
 * that time is multiplied by Envelope. Pitched voices turn their note number into hertz through
 * Frequency, while Buzz takes hertz directly. Pluck and Puff draw noise from NextNoise with a
 * state local to the call and seeded the same way each time, so equal arguments give equal
 * samples.
 */
#include "tools/soundgen/Voice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double TAU = 2 * M_PI;

// Attack-release envelope that starts and ends at exactly zero.
double Envelope(double t, double seconds, double attack, double release) {
    if (t < attack)
        return t / attack;
    if (t > seconds - release)
        return std::max(0.0, (seconds - t) / release);
    return 1.0;
}

// Triangle wave of phase p (in cycles).
double Triangle(double p) {
    double f = p - std::floor(p);
    return 4 * std::abs(f - 0.5) - 1;
}

// Xorshift step that updates the caller's state. The seed must not be zero, because zero would
// stay zero for good.
std::uint32_t NextNoise(std::uint32_t &state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

} // namespace

double Voice::Frequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12);
}

Wav Voice::Bell(double midi, double seconds, double brightness) {
    Wav w(seconds);
    double f = Frequency(midi);
    for (size_t i = 0; i < w.samples.size(); ++i) {
        double t = static_cast<double>(i) / Wav::RATE;
        // The decay scales with the length, so any bell falls to exp(-6.4), about 0.002, by its
        // end. The upper partials also fade at fixed rates per second, leaving a long note nearly
        // a pure sine.
        double decay = std::exp(-t * 3.2 / seconds * 2);
        double v = std::sin(TAU * f * t) +
                   0.35 * brightness * std::sin(TAU * f * 2.76 * t) * std::exp(-t * 6) +
                   0.15 * brightness * std::sin(TAU * f * 5.4 * t) * std::exp(-t * 12);
        w.samples[i] = static_cast<float>(v * decay * Envelope(t, seconds, 0.004, 0.05) * 0.5);
    }
    return w;
}

Wav Voice::Pluck(double midi, double seconds) {
    Wav w(seconds);
    double f = Frequency(midi);
    // One trip round the ring is one cycle: 440 Hz gives 22050 / 440, cut to 50 samples. The
    // minimum of 2 keeps the modulo valid and gives each sample a distinct neighbour.
    size_t period = std::max<size_t>(2, static_cast<size_t>(Wav::RATE / f));
    std::vector<float> ring(period);
    std::uint32_t state = 0x9E3779B9u ^ static_cast<std::uint32_t>(midi * 1000);
    for (float &s : ring)
        s = static_cast<float>((NextNoise(state) % 2000) / 1000.0 - 1.0);
    for (size_t i = 0; i < w.samples.size(); ++i) {
        size_t k = i % period;
        float next = ring[(k + 1) % period];
        float out = ring[k];
        // Averaging neighbours dulls the tone as it rings. A factor just under 0.5 also makes each
        // pass lose about 0.6 percent, so the note dies away.
        ring[k] = 0.497f * (out + next);
        double t = static_cast<double>(i) / Wav::RATE;
        w.samples[i] = static_cast<float>(out * 0.5 * Envelope(t, seconds, 0.002, 0.08));
    }
    return w;
}

Wav Voice::Pad(double midi, double seconds) {
    Wav w(seconds);
    double f = Frequency(midi);
    // Capping attack at a third and release at half of the length keeps the two ramps from
    // overlapping in short notes.
    double attack = std::min(0.8, seconds / 3), release = std::min(1.2, seconds / 2);
    for (size_t i = 0; i < w.samples.size(); ++i) {
        double t = static_cast<double>(i) / Wav::RATE;
        double v = Triangle(f * t) + Triangle(f * 1.004 * t + 0.3) + Triangle(f * 0.996 * t + 0.6);
        // Triangles are bright; soften by mixing with the fundamental.
        v = 0.5 * v / 3 + 0.5 * std::sin(TAU * f * t);
        w.samples[i] = static_cast<float>(v * Envelope(t, seconds, attack, release) * 0.3);
    }
    return w;
}

Wav Voice::Bass(double midi, double seconds) {
    Wav w(seconds);
    double f = Frequency(midi);
    for (size_t i = 0; i < w.samples.size(); ++i) {
        double t = static_cast<double>(i) / Wav::RATE;
        double v = std::sin(TAU * f * t) + 0.25 * std::sin(TAU * 2 * f * t);
        double decay = 0.6 + 0.4 * std::exp(-t * 4);
        w.samples[i] = static_cast<float>(v * decay * Envelope(t, seconds, 0.01, 0.12) * 0.5);
    }
    return w;
}

Wav Voice::Buzz(double from_hz, double to_hz, double seconds) {
    Wav w(seconds);
    double phase = 0;
    for (size_t i = 0; i < w.samples.size(); ++i) {
        double t = static_cast<double>(i) / Wav::RATE;
        double f = from_hz + (to_hz - from_hz) * t / seconds;
        // Phase is summed step by step because the pitch moves. Using f * t instead would make a
        // glide from 220 to 130 Hz end at an actual 40 Hz.
        phase += f / Wav::RATE;
        double v = 0;
        for (int h = 1; h <= 7; h += 2)
            v += std::sin(TAU * h * phase) / h;
        w.samples[i] = static_cast<float>(v * Envelope(t, seconds, 0.01, seconds * 0.5) * 0.45);
    }
    return w;
}

Wav Voice::Puff(double seconds, double smoothing) {
    Wav w(seconds);
    std::uint32_t state = 0x1234567u;
    double y = 0;
    for (size_t i = 0; i < w.samples.size(); ++i) {
        double t = static_cast<double>(i) / Wav::RATE;
        double noise = (NextNoise(state) % 2000) / 1000.0 - 1.0;
        // Each step closes a fixed share of the gap to the new noise value. At 0.15 the result is
        // dull and quiet; at 1 the noise passes unfiltered.
        y += (noise - y) * smoothing;
        w.samples[i] = static_cast<float>(y * Envelope(t, seconds, seconds * 0.2, seconds * 0.8));
    }
    return w;
}
