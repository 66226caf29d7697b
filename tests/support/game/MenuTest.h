// MenuTest: the game fixture plus a private data directory of its own (saved level states and
// the preference store live there) and the headless vibration journal. Tests that restart the
// app call RestartPreferences() to reopen the store from its file.
#pragma once

#include "engine/device/HeadlessVibration.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/GameTest.h"

#include <string>

struct CurrentLevelData;

class MenuTest : public GameTest {
protected:
    MenuTest();
    ~MenuTest() override;

    // Closes the shared preference store; the next use opens it again from its file.
    void RestartPreferences();
    // Writes Levels/{level_id}/CurrentData.json with `json` as it stands.
    void WriteSavedState(const std::string &level_id, const std::string &json);
    // The saved-state text the level end writes for `data`.
    static std::string SavedStateJson(const CurrentLevelData &data);
    HeadlessVibration &Vibrations();

    TempDir data_dir;
};
