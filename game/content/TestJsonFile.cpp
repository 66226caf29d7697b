/*
 * Turns a catalogue text into label texts and log lines, once, when the panel is created. The
 * static helpers work out counts, URLs and texts from the levels alone, and DebugLocalJsonFile
 * joins them to the labels, the log and the network. Totals and key counts replace their label's
 * text, while validity entries are appended, so a second run over the same labels would add the
 * entries again.
 */
#include "game/content/TestJsonFile.h"

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace {

constexpr int HTTP_OK = 200;
// Indexed by picture kind: 0 upper, 1 lower, 2 preview. PictureUrls and ValidityLabels use the
// same order, so all three must change together.
constexpr std::array<const char *, TestJsonFile::PICTURE_KINDS> VALIDITY_TEXTS = {
    " Upper_Images urls ", " Lower_Images urls ", " Preview_Images urls "};

// A label that is not assigned or no longer exists is skipped, so a panel may carry only some of
// the labels.
void SetText(const Ref<Text> &label, const std::string &text) {
    if (Text *shown = label.Get()) {
        shown->text = text;
    }
}

} // namespace

void TestJsonFile::OnCreate() {
    if (!json_file || !Debug_on) {
        return;
    }
    // If reading throws, `debug` is not assigned and the labels keep their text; only the log
    // tells of the failure.
    try {
        debug = Leveldata::Read(*json_file);
    } catch (const std::exception &e) {
        Log::Error(std::string("TestJsonFile: the catalogue cannot be read: ") + e.what());
        return;
    }
    DebugLocalJsonFile();
}

void TestJsonFile::DebugLocalJsonFile() {
    SetText(debug_levels, TotalText(debug.size()));
    Log::Debug("Levels in json file" + std::to_string(debug.size()));

    std::array<Ref<Text> *, PICTURE_KINDS> valid_labels = ValidityLabels();
    for (size_t i = 0; i < debug.size(); ++i) {
        std::array<std::string, PICTURE_KINDS> urls = PictureUrls(debug[i]);
        for (size_t kind = 0; kind < PICTURE_KINDS; ++kind) {
            // The request is made before the label is looked up, so a missing label saves no time.
            // Ten levels mean 30 checks, which at 5 seconds each can hold the main thread for 150
            // seconds.
            bool valid = RemoteFileExists(urls[kind]);
            if (Text *label = valid_labels[kind]->Get()) {
                label->text += ValidityEntry(kind, i, valid);
            }
        }
    }

    for (const KeyCount &key : CountKeys(debug)) {
        // key.label is a pointer to a member, so the static table from CountKeys can name a label
        // without having a panel; it is bound to this instance here.
        SetText(this->*key.label, key.label_text + std::to_string(key.count));
        Log::Debug(key.log_text + std::to_string(key.count));
    }
}

bool TestJsonFile::RemoteFileExists(const std::string &url) {
    // Checked first, so a refused URL costs no request and no waiting.
    if (!HttpClient::IsAllowedUrl(url)) {
        return false;
    }
    try {
        return HttpClient::Shared().HeadBlocking(url, std::chrono::seconds(HEAD_TIMEOUT_SECONDS)) ==
               HTTP_OK;
    } catch (const std::exception &) {
        return false;
    }
}

std::string TestJsonFile::TotalText(size_t levels) {
    return "Total Levels in json file " + std::to_string(levels);
}

// An optional key counts as soon as it is present, whatever its value. id and level have no such
// marker and count from 0 upwards, so ids 0, 7 and -1 give 2.
std::vector<TestJsonFile::KeyCount>
TestJsonFile::CountKeys(const std::vector<Leveldata::Level> &levels) {
    using L = const Leveldata::Level &;
    std::vector<KeyCount> keys = {
        {&TestJsonFile::debug_diffaray, "debug_diffaray", "diff in file ", "diff in file ",
         [](L l) { return l.diffs_arr.has_value(); }},
        {&TestJsonFile::debug_gold, "debug_gold", "gold in file ", "gold_standarts in file ",
         [](L l) { return l.gold_standard.has_value(); }},
        {&TestJsonFile::debug_id, "debug_id", "id in file ", "ids in file ",
         [](L l) { return l.id >= 0; }},
        {&TestJsonFile::debug_level, "debug_level", "level in file ", "levels in file ",
         [](L l) { return l.level >= 0; }},
        {&TestJsonFile::debug_silver, "debug_silver", "silver in file ",
         "silver_standarts in file ", [](L l) { return l.silver_standard.has_value(); }},
        {&TestJsonFile::debug_imageup, "debug_imageup", "imageUp_urls in file ",
         "upper_image_urls in file ", [](L l) { return l.upper_image_url.has_value(); }},
        {&TestJsonFile::debug_imagedown, "debug_imagedown", "imageLower_urls in file ",
         "lower_image_urls in file ", [](L l) { return l.lower_image_url.has_value(); }},
        {&TestJsonFile::debug_previewimg, "debug_previewimg", "imagePreview_urls in file ",
         "preview_img_urls in file ", [](L l) { return l.preview_image_url.has_value(); }},
    };
    for (KeyCount &key : keys) {
        key.count = static_cast<int>(std::count_if(levels.begin(), levels.end(), key.passes));
    }
    return keys;
}

std::array<std::string, TestJsonFile::PICTURE_KINDS>
TestJsonFile::PictureUrls(const Leveldata::Level &level) {
    return {level.upper_image_url.value_or(""), level.lower_image_url.value_or(""),
            level.preview_image_url.value_or("")};
}

// level_index is the position in the catalogue, counted from 0, not the level's id. Kind 1, index
// 4 and false give " Lower_Images urls 4 valid? False"; the leading space separates the entries in
// one label.
std::string TestJsonFile::ValidityEntry(size_t kind, size_t level_index, bool valid) {
    return VALIDITY_TEXTS[kind] + std::to_string(level_index) + " valid? " +
           (valid ? "True" : "False");
}

std::array<Ref<Text> *, TestJsonFile::PICTURE_KINDS> TestJsonFile::ValidityLabels() {
    return {&debug_upperimgValid, &debug_lowerimgValid, &debug_previewimgValid};
}
