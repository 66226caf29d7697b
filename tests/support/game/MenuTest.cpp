/*
 * Gives each menu test its own storage folder and a recording vibration device. The store is
 * closed whenever the folder changes, because an open one would keep using the old place. Saved
 * level states are written as plain files below the same folder.
 */
#include "tests/support/game/MenuTest.h"

#include "engine/device/Device.h"
#include "engine/io/DataDirectories.h"
#include "engine/io/PreferenceStore.h"
#include "game/content/CurrentLevelData.h"

#include <fstream>
#include <memory>
#include <sstream>

MenuTest::MenuTest() {
    PreferenceStore::CloseShared();
    DataDirectories::SetDataDirectory(data_dir.Path());
    Device::Of(engine).SetVibration(std::make_shared<HeadlessVibration>());
}

MenuTest::~MenuTest() {
    // The data_dir member is destroyed after this body, so the store lets go of its file before
    // the folder goes.
    PreferenceStore::CloseShared();
    DataDirectories::SetDataDirectory({});
}

void MenuTest::RestartPreferences() {
    PreferenceStore::CloseShared();
}

void MenuTest::WriteSavedState(const std::string &level_id, const std::string &json) {
    std::filesystem::path dir = data_dir.Path() / "Levels" / level_id;
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk on return.
    std::ofstream(dir / "CurrentData.json", std::ios::binary) << json;
}

std::string MenuTest::SavedStateJson(const CurrentLevelData &data) {
    std::ostringstream out;
    out << "{\"current_diffrences\":" << data.current_diffrences
        << ",\"current_hint_use\":" << data.current_hint_use
        << ",\"current_mistakes_made\":" << data.current_mistakes_made
        << ",\"current_seconds\":" << data.current_seconds
        << ",\"isfirst_time\":" << (data.isfirst_time ? "true" : "false") << ",\"diff_index\":[";
    for (size_t i = 0; i < data.diff_index.size(); ++i) {
        out << (i ? "," : "") << (data.diff_index[i] ? "true" : "false");
    }
    // The tag is written without escaping, so it must hold no quotes or backslashes.
    out << "],\"levelTag\":\"" << data.levelTag << "\",\"medal_index\":" << data.medal_index
        << ",\"current_magglass\":" << data.current_magglass << "}";
    return out.str();
}

HeadlessVibration &MenuTest::Vibrations() {
    // The cast relies on the constructor having installed a HeadlessVibration; a test that sets
    // another device must not call this.
    return static_cast<HeadlessVibration &>(Device::Of(engine).GetVibration());
}
