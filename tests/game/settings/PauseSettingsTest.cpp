// The settings on the pause screen of a real game scene, pressed through the screen: sound
// effects off shows the off marker and the next find is silent, on again and the next find is
// heard; the pause screen changes only its three settings and stays up while they are pressed;
// a revisit plays the found marker's clip.
#include "engine/media/AudioDevice.h"
#include "engine/media/HeadlessAudioDevice.h"
#include "engine/scene/Engine.h"
#include "game/core/Settings.h"
#include "game/play/GameLevelManager.h"
#include "game/play/GameManager.h"
#include "game/play/PlayerController.h"
#include "game/scenes/AudioPlayers.h"
#include "game/settings/AudioManager.h"
#include "game/settings/SFX_Manager.h"
#include "tests/support/TouchDriver.h"
#include "tests/support/game/GameSceneFixture.h"
#include "tests/support/game/GameSceneTouches.h"

#include <algorithm>
#include <string>

namespace {

class PauseSettingsTest : public GameSceneTest {
protected:
    void SetUp() override {
        // The surviving sound players, as the start-up scene makes them.
        BuildAudioPlayers(engine);
        SFX_Manager::sFX_Manager_instance->found_difference = AudioClip::Silent("found", 0.3);
        ChooseLevel(SquaresLevel());
        LoadGameScene();
        RunUntilJudging();
        engine.FindObjectOfType<AudioManager>()->audioClips = {
            AudioClip::Silent("found_marker_1", 0.3), AudioClip::Silent("found_marker_2", 0.3)};
    }
    HeadlessAudioDevice &Device() {
        return static_cast<HeadlessAudioDevice &>(AudioDevice::Of(engine));
    }
    int Started(const std::string &clip) {
        const auto &journal = Device().Journal();
        return static_cast<int>(std::count(journal.begin(), journal.end(), clip));
    }
    bool IsShown(const std::string &name) { return engine.Find(name) != nullptr; }
    void Pause() {
        ASSERT_TRUE(touches.Click("PauseButton"));
        ASSERT_TRUE(IsShown("PauseCanvas"));
    }
    // A press on the pause screen away from its tiles resumes the level.
    void Resume() {
        touches.Tap({270, 150});
        RunSeconds(0.2);
        ASSERT_TRUE(Manager()->playerController->isingame);
    }
    bool ShowsOffMarker(const std::string &toggle) {
        SceneObject *icon = engine.Find(toggle + "Icon");
        Color c = PixelAt(Screenshot(), TouchDriver(engine).ScreenCenterOf(*icon));
        return c.r > 150 && c.g < 100 && c.b < 100;
    }
    void Find(int slot) {
        touches.Tap(touches.DiffPoint(*Manager(), slot, false));
        ASSERT_TRUE(Manager()->diff_found[static_cast<size_t>(slot)]);
    }

    GameSceneTouches touches{engine};
};

TEST_F(PauseSettingsTest, SoundEffectsOffShowsTheMarkerAndSilencesFindsUntilOnAgain) {
    Pause();
    EXPECT_FALSE(ShowsOffMarker("SoundEffectsToggle"));
    ASSERT_TRUE(touches.Click("SoundEffectsToggle"));
    EXPECT_FALSE(Settings::sfx_sounds);
    EXPECT_TRUE(ShowsOffMarker("SoundEffectsToggle"));
    Resume();
    Find(0);
    EXPECT_EQ(Started("found"), 0);

    Pause();
    ASSERT_TRUE(touches.Click("SoundEffectsToggle"));
    EXPECT_TRUE(Settings::sfx_sounds);
    EXPECT_FALSE(ShowsOffMarker("SoundEffectsToggle"));
    Resume();
    Find(1);
    EXPECT_EQ(Started("found"), 1);
}

TEST_F(PauseSettingsTest, ThePauseScreenChangesOnlyItsThreeSettingsAndStaysUp) {
    Pause();
    EXPECT_FALSE(IsShown("DoubleTapToggle"));
    EXPECT_FALSE(IsShown("CountersToggle"));
    EXPECT_FALSE(IsShown("MusicThemeButton"));
    for (const char *toggle : {"SoundEffectsToggle", "MusicToggle", "VibrationToggle"}) {
        ASSERT_TRUE(touches.Click(toggle)) << toggle;
        RunSeconds(0.2);
        EXPECT_TRUE(IsShown("PauseCanvas")) << "a press on " << toggle << " resumed the level";
        EXPECT_FALSE(Manager()->playerController->isingame);
    }
    EXPECT_FALSE(Settings::sfx_sounds);
    EXPECT_FALSE(Settings::music);
    EXPECT_FALSE(Settings::vabration);
    EXPECT_EQ(Settings::tab_use_setting, 1);
    EXPECT_TRUE(Settings::counters);
    Resume();
}

TEST_F(PauseSettingsTest, ARevisitPlaysTheFoundMarkersSecondClipUnlessEffectsAreOff) {
    Find(0);
    touches.Tap(touches.DiffPoint(*Manager(), 0, true));
    EXPECT_EQ(Started("found_marker_2"), 1);
    Settings::sfx_sounds = false;
    touches.Tap(touches.DiffPoint(*Manager(), 0, false));
    EXPECT_EQ(Started("found_marker_2"), 1);
}

} // namespace
