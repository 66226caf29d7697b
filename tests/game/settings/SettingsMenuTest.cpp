// The settings panel of the menu scene, through the real menu builders and touches on the
// screen: each toggle flips its setting and its off marker (checked on the drawn screen), the tap
// toggle counts from its own copy, vibration on and off, the theme window, the help screen's
// opening time, and the back button.
#include "engine/device/HeadlessVibration.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/Settings.h"
#include "game/settings/MusicTheme.h"
#include "tests/support/Screenshot.h"
#include "tests/support/game/MenuSceneFixture.h"

#include <functional>
#include <string>

namespace {

class SettingsMenuTest : public MenuSceneFixture {
protected:
    void SetUp() override {
        StartUp(3);
        EnterMenu();
    }

    // Taps the centre of the active object `name` through the UI's hit test.
    void TapOn(const std::string &name) {
        SceneObject *object = engine.Find(name);
        ASSERT_NE(object, nullptr) << "no active " << name;
        touches.TapObject(*object);
    }
    bool IsShown(const std::string &name) { return engine.Find(name) != nullptr; }
    // Whether the drawn screen shows the red off marker over the toggle's icon.
    bool ShowsOffMarker(const std::string &toggle) {
        SceneObject *icon = engine.Find(toggle + "Icon");
        if (!icon) {
            return false;
        }
        Color c = ScreenPixel(TakeScreenshot(engine), touches.ScreenCenterOf(*icon));
        return c.r > 150 && c.g < 100 && c.b < 100;
    }
    void OpenSettings() {
        TapOn("SettingsButton");
        ASSERT_TRUE(IsShown("SettingsPanel"));
    }
};

struct BoolToggle {
    const char *name;
    bool *setting;
};

TEST_F(SettingsMenuTest, EachToggleFlipsItsOwnSettingAndShowsItsOffMarkerWhileOff) {
    const BoolToggle toggles[] = {{"SoundEffectsToggle", &Settings::sfx_sounds},
                                  {"MusicToggle", &Settings::music},
                                  {"VibrationToggle", &Settings::vabration},
                                  {"CountersToggle", &Settings::counters}};
    OpenSettings();
    for (const BoolToggle &toggle : toggles) {
        SCOPED_TRACE(toggle.name);
        EXPECT_FALSE(ShowsOffMarker(toggle.name));
        TapOn(toggle.name);
        EXPECT_FALSE(*toggle.setting);
        EXPECT_TRUE(IsShown(std::string(toggle.name) + "Off"));
        EXPECT_TRUE(ShowsOffMarker(toggle.name));
        for (const BoolToggle &other : toggles) {
            if (other.setting != toggle.setting) {
                EXPECT_TRUE(*other.setting) << other.name << " changed too";
            }
        }
        EXPECT_EQ(Settings::tab_use_setting, 1);
        TapOn(toggle.name);
        EXPECT_TRUE(*toggle.setting);
        EXPECT_FALSE(ShowsOffMarker(toggle.name));
    }
}

TEST_F(SettingsMenuTest, TheTapToggleAlternatesOneTwoOneAndARestartShowsSingleTapAgain) {
    OpenSettings();
    // The marker stands for single tap.
    EXPECT_TRUE(ShowsOffMarker("DoubleTapToggle"));
    const int expected[] = {2, 1, 2};
    for (int value : expected) {
        TapOn("DoubleTapToggle");
        EXPECT_EQ(Settings::tab_use_setting, value);
        EXPECT_EQ(ShowsOffMarker("DoubleTapToggle"), value == 1);
    }
    // An app restart starts from the defaults; the menu's new screen shows single tap.
    Settings::Reset();
    EnterGame();
    EnterMenu();
    OpenSettings();
    EXPECT_TRUE(ShowsOffMarker("DoubleTapToggle"));
    TapOn("DoubleTapToggle");
    EXPECT_EQ(Settings::tab_use_setting, 2);
}

TEST_F(SettingsMenuTest, VibrationOffCancelsAndOnPreparesTheMotor) {
    OpenSettings();
    Vibrations().Clear();
    TapOn("VibrationToggle");
    EXPECT_EQ(Vibrations().Calls(), std::vector<std::string>{"Cancel"});
    Vibrations().Clear();
    TapOn("VibrationToggle");
    EXPECT_EQ(Vibrations().Calls(), std::vector<std::string>{"Initialise"});
}

TEST_F(SettingsMenuTest, HelpOpenedAt125Point7SecondsReports125WhenItCloses) {
    OpenSettings();
    RecordEvents();
    engine.RunUntil([&] { return Time::Now() >= 125.7; }, 200000);
    TapOn("SettingsHelpButton");
    EXPECT_TRUE(IsShown("HelpPanel"));
    EXPECT_FALSE(IsShown("SettingsPanel"));
    EXPECT_FALSE(IsShown("Menu")) << "the menu canvas hides under the help";
    EXPECT_FALSE(IsShown("HelpCloseButton")) << "the first-run close button is for the menu's help";
    RunSeconds(3);
    TapOn("HelpBackButton");
    EXPECT_EQ(FireBaseParameters::help_screen_second_CONST, 125);
    EXPECT_EQ(CountRaised("OnHelp_Screen_Leave"), 1);
    EXPECT_FALSE(IsShown("HelpPanel"));
    EXPECT_TRUE(IsShown("SettingsPanel")) << "back to the settings";
    EXPECT_TRUE(IsShown("Menu")) << "the menu canvas came back with them";
}

TEST_F(SettingsMenuTest, TheThemeWindowColoursThePickAndClosesAfterItsButtonsAnimation) {
    OpenSettings();
    TapOn("MusicThemeButton");
    ASSERT_TRUE(IsShown("MusicThemeWindow"));
    auto *theme = engine.Find("MusicThemeWindow")->GetComponent<MusicTheme>();
    TapOn("StarlightTheme");
    EXPECT_EQ(theme->index(), 2);
    EXPECT_EQ(engine.Find("StarlightTheme")->GetComponent<Image>()->color, theme->press_color);
    EXPECT_EQ(engine.Find("MeadowTheme")->GetComponent<Image>()->color, theme->original_color);
    TapOn("MusicThemeCloseButton");
    EXPECT_TRUE(IsShown("MusicThemeWindow")) << "it closes 0.2 s after the press";
    RunSeconds(0.25);
    EXPECT_FALSE(IsShown("MusicThemeWindow"));
    // Opened again it keeps the colours of the last pick.
    TapOn("MusicThemeButton");
    EXPECT_EQ(engine.Find("StarlightTheme")->GetComponent<Image>()->color, theme->press_color);
}

TEST_F(SettingsMenuTest, TheBackButtonReturnsToTheMenuOnce) {
    OpenSettings();
    RecordEvents();
    TapOn("SettingsPanelBack");
    EXPECT_FALSE(IsShown("SettingsPanel"));
    EXPECT_TRUE(IsShown("LevelsScroll"));
    // Reopened and closed again: the back button's one handler still works.
    OpenSettings();
    TapOn("SettingsPanelBack");
    EXPECT_FALSE(IsShown("SettingsPanel"));
}


// 48 dp: 144 canvas units, 72 pixels on the 540-pixel-wide test screen.
constexpr float MIN_TOUCH_PX = 72;

TEST_F(SettingsMenuTest, EveryControlOfTheSettingsAndTheHelpIsAFullTouchTarget) {
    auto expect_target = [&](const std::string &name) {
        SceneObject *object = engine.Find(name);
        ASSERT_NE(object, nullptr) << name;
        Rect r = object->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(r.width, MIN_TOUCH_PX) << name;
        EXPECT_GE(r.height, MIN_TOUCH_PX) << name;
    };
    expect_target("HelpButton");
    OpenSettings();
    for (const char *name :
         {"SoundEffectsToggle", "MusicToggle", "VibrationToggle", "DoubleTapToggle",
          "CountersToggle", "MusicThemeButton", "SettingsHelpButton", "SettingsPanelBack"}) {
        expect_target(name);
    }
    TapOn("MusicThemeButton");
    for (const char *name :
         {"MeadowTheme", "HarbourTheme", "StarlightTheme", "MusicThemeCloseButton"}) {
        expect_target(name);
    }
    RunSeconds(0.3);
    TapOn("MusicThemeCloseButton");
    RunSeconds(0.3);
    TapOn("SettingsHelpButton");
    expect_target("HelpBackButton");
    // Nine indicators share the screen's width; they reach the full height.
    SceneObject *indicator = engine.Find("HelpIndicator1");
    ASSERT_NE(indicator, nullptr);
    EXPECT_GE(indicator->GetComponent<RectTransform>()->ScreenRect().height, MIN_TOUCH_PX);
}

} // namespace
