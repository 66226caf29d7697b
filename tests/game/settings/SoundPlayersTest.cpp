// The music and sound-effect players as the start-up scene makes them, through the real menu
// scene and touches on its settings panel: silence in the menu until a level was entered, clip
// after clip across scenes, music off and on, a theme picked while a clip plays, an empty theme,
// two effects in one frame, duplicates from a later scene, and missing sound files.
// The clips are silence of known lengths, so the headless device times them frame by frame.
#include "engine/io/DataDirectories.h"
#include "engine/media/AudioDevice.h"
#include "engine/media/AudioSource.h"
#include "engine/media/HeadlessAudioDevice.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameEvents.h"
#include "game/core/Settings.h"
#include "game/scenes/AudioPlayers.h"
#include "game/scenes/SceneSounds.h"
#include "game/settings/SFX_Manager.h"
#include "game/settings/musicManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/MenuSceneFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Longer than any scene load of the fixture, so a clip is still on when the next scene is up.
constexpr double CLIP_SECONDS = 20.0;

class SoundPlayersTest : public MenuSceneFixture {
protected:
    void SetUp() override {
        StartUp(2);
        Music().type1_music = Clips("meadow", 3);
        Music().type2_music = Clips("harbour", 3);
        Music().type3_music = Clips("starlight", 3);
        SFX_Manager &effects = Effects();
        effects.found_difference = AudioClip::Silent("found", 0.5);
        effects.miss_Click = AudioClip::Silent("miss", 0.5);
        effects.hint_use = AudioClip::Silent("hint", 0.5);
    }

    static musicManager::ClipList Clips(const std::string &theme, int count) {
        musicManager::ClipList clips;
        for (int i = 1; i <= count; ++i) {
            clips.push_back(AudioClip::Silent(theme + "/clip_" + std::to_string(i), CLIP_SECONDS));
        }
        return clips;
    }
    musicManager &Music() { return *musicManager::musicManager_instance.Get(); }
    SFX_Manager &Effects() { return *SFX_Manager::sFX_Manager_instance.Get(); }
    AudioSource &MusicSource() { return *Music().audioSource.Get(); }
    HeadlessAudioDevice &Device() {
        return static_cast<HeadlessAudioDevice &>(AudioDevice::Of(engine));
    }
    // The clips started so far whose names begin with `prefix`.
    int Started(const std::string &prefix) {
        const auto &journal = Device().Journal();
        return static_cast<int>(std::count_if(journal.begin(), journal.end(), [&](auto &name) {
            return name.rfind(prefix, 0) == 0;
        }));
    }
    std::string MusicClip() { return MusicSource().clip ? MusicSource().clip->Name() : ""; }
    void TapOn(const std::string &name) {
        SceneObject *object = engine.Find(name);
        ASSERT_NE(object, nullptr) << "no active " << name;
        touches.TapObject(*object);
    }
    // Into the menu, and the music started by one visit of the game scene.
    void StartMusicAndComeBack() {
        EnterMenu();
        EnterGame();
        EnterMenu();
        ASSERT_TRUE(MusicSource().IsPlaying());
    }
};

TEST_F(SoundPlayersTest, SilentInTheMenuUntilALevelThenThemeZeroClipAfterClipAcrossScenes) {
    EnterMenu();
    RunSeconds(3);
    EXPECT_FALSE(MusicSource().IsPlaying());
    EXPECT_EQ(Started(""), 0);

    engine.Scenes().LoadScene(2);
    ASSERT_TRUE(engine.RunUntil([&] { return Started("") > 0; }, 600));
    EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), 2) << "the music starts with the game scene";
    const double started_at = engine.GetClock().RealTime();
    EXPECT_TRUE(MusicSource().IsPlaying());
    EXPECT_EQ(MusicClip().rfind("meadow/", 0), 0u) << MusicClip();
    EXPECT_EQ(Started("meadow/"), 1);

    // Back in the menu the same clip goes on; the next one follows as soon as it has ended.
    EnterMenu();
    EXPECT_TRUE(MusicSource().IsPlaying());
    engine.RunUntil(
        [&] { return engine.GetClock().RealTime() >= started_at + CLIP_SECONDS - 2 * FRAME; },
        2000);
    EXPECT_EQ(Started("meadow/"), 1);
    RunFrames(3);
    EXPECT_EQ(Started("meadow/"), 2);
    EXPECT_TRUE(MusicSource().IsPlaying());
    EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), 1);
}

TEST_F(SoundPlayersTest, MusicOffStopsOnTheNextFrameAndOnResumesOnlyOnceStarted) {
    EnterMenu();
    TapOn("SettingsButton");
    TapOn("MusicToggle");
    TapOn("MusicToggle");
    RunSeconds(1);
    EXPECT_FALSE(MusicSource().IsPlaying()) << "never started: on again stays silent";

    TapOn("SettingsPanelBack");
    EnterGame();
    EnterMenu();
    ASSERT_TRUE(MusicSource().IsPlaying());
    TapOn("SettingsButton");
    TapOn("MusicToggle");
    RunFrames(1);
    EXPECT_FALSE(MusicSource().IsPlaying());
    RunSeconds(2);
    EXPECT_FALSE(MusicSource().IsPlaying());
    int started = Started("meadow/");
    TapOn("MusicToggle");
    RunFrames(1);
    EXPECT_TRUE(MusicSource().IsPlaying());
    EXPECT_EQ(Started("meadow/"), started + 1);
}

TEST_F(SoundPlayersTest, ThemeTwoPickedWhileAClipPlaysStartsAStarlightClipOnTheNextFrame) {
    StartMusicAndComeBack();
    TapOn("SettingsButton");
    TapOn("MusicThemeButton");
    TapOn("StarlightTheme");
    EXPECT_EQ(Music().index, 2);
    EXPECT_EQ(MusicClip().rfind("starlight/", 0), 0u) << MusicClip();
    EXPECT_TRUE(MusicSource().IsPlaying());
    EXPECT_EQ(Started("starlight/"), 1);
    EXPECT_EQ(Started("meadow/"), 1);
}

TEST_F(SoundPlayersTest, PickingAThemeStartsTheMusicInTheMenuAndAnEmptyThemeKeepsTheClip) {
    Music().type2_music.clear();
    EnterMenu();
    TapOn("SettingsButton");
    TapOn("MusicThemeButton");
    TapOn("MeadowTheme");
    RunFrames(1);
    ASSERT_TRUE(MusicSource().IsPlaying()) << "a pick starts the music in the menu";
    std::string before = MusicClip();
    TapOn("HarbourTheme");
    RunFrames(1);
    EXPECT_EQ(Music().index, 1);
    EXPECT_EQ(MusicClip(), before) << "a theme without clips leaves the clip as it was";
    EXPECT_TRUE(MusicSource().IsPlaying());
}

TEST_F(SoundPlayersTest, TwoSoundEventsInOneFrameOnlyTheLastIsHeard) {
    EnterMenu();
    hub->Onfounddiffernece.Raise();
    hub->Onmissclick.Raise();
    RunFrames(1);
    auto playing = Device().PlayingClips();
    EXPECT_EQ(std::count(playing.begin(), playing.end(), "miss"), 1);
    EXPECT_EQ(std::count(playing.begin(), playing.end(), "found"), 0);
}

TEST_F(SoundPlayersTest, PlayersArrivingWithALaterSceneGoAndTheFirstKeepsOneHandlerPerEvent) {
    GameEvent GameEvents::*sound_events[] = {
        &GameEvents::OnLevelSelect, &GameEvents::Onmissclick, &GameEvents::Onfounddiffernece,
        &GameEvents::Onhintuse,     &GameEvents::Onplayerwon, &GameEvents::Onplayerlose,
        &GameEvents::Onhomepress};
    for (auto event : sound_events) {
        EXPECT_EQ((hub->*event).HandlerCount(), 1);
    }
    SFX_Manager *first = &Effects();
    musicManager *first_music = &Music();
    engine.Scenes().Register(2, "Game", [](Engine &e) { BuildAudioPlayers(e); });
    EnterGame();
    EXPECT_EQ(engine.FindObjectsOfType<SFX_Manager>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<musicManager>().size(), 1u);
    EXPECT_EQ(&Effects(), first);
    EXPECT_EQ(&Music(), first_music);
    for (auto event : sound_events) {
        EXPECT_EQ((hub->*event).HandlerCount(), 1);
    }
    hub->Onhintuse.Raise();
    EXPECT_EQ(Started("hint"), 1);
    EXPECT_EQ(Started("meadow/"), 1) << "one music player plays";
}

TEST_F(SoundPlayersTest, AMissingOrUndecodableSoundFileStaysSilentWithOneLogLine) {
    TempDir resources;
    DataDirectories::SetResourcesDirectory(resources.Path());
    std::filesystem::create_directories(resources.Path() / "sounds");
    std::ofstream(resources.Path() / "sounds" / "miss.wav") << "RIFF....not a sound";
    for (const char *effect : {"found", "miss"}) {
        SCOPED_TRACE(effect);
        EXPECT_EQ(SceneSounds::Effect(effect), nullptr);
        EXPECT_EQ(SceneSounds::Effect(effect), nullptr);
        std::string file = (resources.Path() / "sounds" / (std::string(effect) + ".wav")).string();
        EXPECT_EQ(CountLogLinesContaining(file), 1);
    }
    EXPECT_TRUE(SceneSounds::Theme(0).empty());
    // A player without its clip plays nothing when its event comes.
    Effects().found_difference = SceneSounds::Effect("found");
    hub->Onfounddiffernece.Raise();
    RunFrames(1);
    EXPECT_TRUE(Device().PlayingClips().empty());
    DataDirectories::SetResourcesDirectory({});
}

} // namespace
