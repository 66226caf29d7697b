// TestJsonFile: the catalogue diagnostics panel for catalogue authors. With a catalogue text
// assigned and Debug_on set, it reads the text loosely (Leveldata) when its object first becomes
// active, counts the level objects that carry each key, asks the server whether every picture
// URL answers, and writes the results into its labels and the log. With the switch off it reads,
// requests and writes nothing. The HEAD requests block the main thread one after another, each
// for at most HEAD_TIMEOUT_SECONDS; only http(s) URLs are sent (also after a redirect).
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/content/Leveldata.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class TestJsonFile : public Behaviour {
public:
    // The longest a HEAD request may take before its URL counts as not answering.
    static constexpr int HEAD_TIMEOUT_SECONDS = 5;

    // One key count: its label (and the label field's name), the label's and the log's text,
    // the test a level passes to be counted, and how many levels pass it.
    struct KeyCount {
        Ref<Text> TestJsonFile::*label;
        const char *label_name;
        const char *label_text;
        const char *log_text;
        bool (*passes)(const Leveldata::Level &level);
        int count = 0;
    };
    // The three picture URLs of a level in label order (upper, lower, preview).
    static constexpr size_t PICTURE_KINDS = 3;

    std::optional<std::string> json_file; // the catalogue text; empty: not assigned
    bool Debug_on = false;
    std::vector<Leveldata::Level> debug;
    Ref<Text> debug_levels;
    Ref<Text> debug_diffaray, debug_gold, debug_silver, debug_id, debug_level, debug_imageup,
        debug_imagedown, debug_previewimg;
    Ref<Text> debug_upperimgValid, debug_lowerimgValid, debug_previewimgValid;

    void OnCreate() override;
    // Fills the labels from `debug` and logs the counts.
    void DebugLocalJsonFile();
    // True exactly when a HEAD of url answers 200 within HEAD_TIMEOUT_SECONDS; a refused or
    // malformed URL, a network failure or any other status gives false.
    static bool RemoteFileExists(const std::string &url);

    // The total label's text for `levels` levels.
    static std::string TotalText(size_t levels);
    // The eight key counts of levels, in the order they are shown.
    static std::vector<KeyCount> CountKeys(const std::vector<Leveldata::Level> &levels);
    // The URLs of a level in label order; an absent key is an empty URL.
    static std::array<std::string, PICTURE_KINDS> PictureUrls(const Leveldata::Level &level);
    // One validity entry: " Upper_Images urls " (or Lower_, Preview_), i, " valid? ", True/False.
    static std::string ValidityEntry(size_t kind, size_t level_index, bool valid);

private:
    std::array<Ref<Text> *, PICTURE_KINDS> ValidityLabels();
};
