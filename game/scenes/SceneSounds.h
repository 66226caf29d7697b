// SceneSounds: the scenes' sounds by name: the file sounds/{name}.wav, or music/{theme}/clip_N.wav,
// among the built-in resources. A file that is missing or does not decode gives no clip and one
// log line; each file is opened once per process, so the game scene's clips cost nothing when
// it is loaded again, and a clip's samples are read when it first plays. Clips are named by their
// path below sounds/ or music/, without the extension: "found", "meadow/clip_1". Thread: main
// thread.
#pragma once

#include "engine/media/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace SceneSounds {

constexpr int THEMES = 3;
constexpr int CLIPS_PER_THEME = 3;
// Folders of the three music themes under music/, theme index 0, 1, 2, and their names on the
// theme window.
constexpr const char *THEME_FOLDERS[THEMES] = {"meadow", "harbour", "starlight"};
constexpr const char *THEME_LABELS[THEMES] = {"Meadow", "Harbour", "Starlight"};
// The found-marker clips found_marker_1 .. found_marker_5.
constexpr int FOUND_MARKERS = 5;

// The effect sounds/{name}.wav, or nullptr (logged once).
std::shared_ptr<const AudioClip> Effect(const std::string &name);
// The clips of theme `theme` (0..2) that load; a missing one is left out (logged once).
std::vector<std::shared_ptr<const AudioClip>> Theme(int theme);
// The found-marker clips that load, in order.
std::vector<std::shared_ptr<const AudioClip>> FoundMarkers();

} // namespace SceneSounds
