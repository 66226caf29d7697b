// Voice: the few instruments the sounds are made of, each a note of a given pitch and length
// rendered into a new buffer with its own envelope, so notes never click at their ends.
// Pure functions; deterministic.
#pragma once

#include "tools/soundgen/Wav.h"

class Voice {
public:
    // Frequency of a MIDI note number (69 = A4 = 440 Hz).
    static double Frequency(double midi);
    // A soft bell: two inharmonic partials with a quick attack and a long decay.
    static Wav Bell(double midi, double seconds, double brightness = 1.0);
    // A plucked string-like tone (Karplus-Strong style, seeded by a fixed noise pattern).
    static Wav Pluck(double midi, double seconds);
    // A warm pad: three slightly detuned triangle waves with slow attack and release.
    static Wav Pad(double midi, double seconds);
    // A round bass: sine plus a touch of second harmonic, short attack.
    static Wav Bass(double midi, double seconds);
    // A pitch glide from one frequency to another with a buzzy (odd harmonic) tone.
    static Wav Buzz(double from_hz, double to_hz, double seconds);
    // A soft noise puff (for clicks and whooshes), band-limited by a one-pole filter.
    static Wav Puff(double seconds, double smoothing);
};
