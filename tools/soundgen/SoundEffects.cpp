/*
 * Builds each effect by layering Voice notes into one Wav at offsets in seconds, then sends the
 * mix through Finish, which sets its peak and fades its ends. Since Finish rescales the whole mix,
 * the gains given to Mix set only the balance between layers, not the final loudness. All renders
 * everything anew on each call and pairs each sound with its file name.
 */
#include "tools/soundgen/SoundEffects.h"

#include "tools/soundgen/Voice.h"

namespace {

// The buffer arrives by value, so scaling leaves the caller's copy alone.
Wav Finish(Wav w, double peak = 0.8) {
    w.Normalise(peak);
    w.Fade(0.002, 0.03);
    return w;
}

Wav LevelSelect() {
    Wav w;
    w.Mix(Voice::Bell(84, 0.25), 0);
    w.Mix(Voice::Bell(91, 0.35), 0.08);
    return Finish(w, 0.7);
}

Wav Miss() {
    Wav w = Voice::Buzz(220, 130, 0.32);
    w.Mix(Voice::Puff(0.12, 0.3), 0, 0.3);
    return Finish(w, 0.7);
}

Wav Found() {
    Wav w;
    const double notes[] = {72, 76, 79, 84};
    // Later notes start later but ring shorter: the fourth starts at 0.18 s and lasts 0.3 s,
    // ending at 0.48 s.
    for (int i = 0; i < 4; ++i)
        w.Mix(Voice::Bell(notes[i], 0.45 - i * 0.05), i * 0.06, 0.8);
    return Finish(w);
}

Wav Hint() {
    Wav w;
    const double notes[] = {88, 91, 95, 93, 96, 100};
    for (int i = 0; i < 6; ++i)
        w.Mix(Voice::Bell(notes[i], 0.3, 1.4), i * 0.07, 0.6);
    w.Mix(Voice::Pad(76, 0.8), 0, 0.5);
    return Finish(w, 0.7);
}

Wav Won() {
    Wav w;
    const double run[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
        w.Mix(Voice::Pluck(run[i], 0.5), i * 0.11);
    for (double n : {72.0, 76.0, 79.0, 84.0})
        w.Mix(Voice::Bell(n, 1.4), 0.6, 0.6);
    w.Mix(Voice::Bass(48, 1.4), 0.6, 0.8);
    return Finish(w);
}

Wav Home() {
    Wav w = Voice::Puff(0.16, 0.15);
    w.Mix(Voice::Bell(79, 0.18), 0.02, 1.5);
    return Finish(w, 0.6);
}

Wav Lost() {
    Wav w;
    const double notes[] = {67, 65, 62, 60};
    for (int i = 0; i < 4; ++i)
        w.Mix(Voice::Pluck(notes[i], 0.55), i * 0.22);
    // Pad and bass enter at 0.66 s, together with the fourth pluck (3 * 0.22).
    w.Mix(Voice::Pad(51, 1.3), 0.66, 0.8);
    w.Mix(Voice::Bass(36, 1.2), 0.66, 0.7);
    return Finish(w, 0.75);
}

// The index must be 0 to 4, so raising FOUND_MARKERS needs more notes in the scale.
Wav FoundMarker(int index) {
    const double scale[] = {76, 79, 81, 84, 88};
    Wav w = Voice::Bell(scale[index], 0.4);
    w.Mix(Voice::Bell(scale[index] + 12, 0.25, 0.5), 0.03, 0.4);
    return Finish(w, 0.7);
}

} // namespace

std::vector<std::pair<std::string, Wav>> SoundEffects::All() {
    std::vector<std::pair<std::string, Wav>> all = {
        {"level_select.wav", LevelSelect()},
        {"miss.wav", Miss()},
        {"found.wav", Found()},
        {"hint.wav", Hint()},
        {"won.wav", Won()},
        {"home.wav", Home()},
        {"lost.wav", Lost()},
    };
    for (int i = 0; i < FOUND_MARKERS; ++i)
        all.emplace_back("found_marker_" + std::to_string(i + 1) + ".wav", FoundMarker(i));
    return all;
}
