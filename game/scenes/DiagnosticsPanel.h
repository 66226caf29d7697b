// DiagnosticsPanel: the authoring mode's catalogue diagnostics panel over the menu
// (glimmerfold --diagnostics FILE): a TestJsonFile with its switch on, its labels stacked in a
// scroll view, and a close button (DiagnosticsCloseButton). Built by the first menu scene load
// of a run that has a catalogue to examine; without one nothing is built.
// Thread: main thread only.
#pragma once

#include <optional>
#include <string>

class Engine;

class DiagnosticsPanel {
public:
    // The catalogue text the panel examines; the app sets it before the menu loads. Building the
    // panel uses it up, so a return to the menu does not examine the catalogue again.
    static inline std::optional<std::string> catalogue_text;

    // Builds the panel when catalogue_text is set, and clears it.
    static void BuildIfRequested(Engine &engine);
};
