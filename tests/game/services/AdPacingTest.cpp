// Interstitial pacing through the real scenes on the fixed-step clock (real time advances by the
// step): level ends request loads, the menu scene's pacer loads and starts the 60 s or 120 s
// real-time timers and shows the ad at its first start after a timer ran out, never while the
// rate prompt is open; the driver's callbacks log their lines and a failed show lifts the cover.
#include "engine/ui/Text.h"
#include "game/services/IronSourceManager.h"
#include "tests/game/services/ServiceSceneTest.h"

namespace {

class AdPacingTest : public ServiceSceneTest {
protected:
    AdPacingTest() {
        StartAdDriver();
        StartPlayer(0);
        RecordEvents();
    }
    // A level's leaving button, then the menu scene with its pacer started.
    void BackToMenu(const char *button) {
        TapButton(button);
        ASSERT_TRUE(RunUntilScene(MENU_SCENE_INDEX));
        RunFrames(2);
    }
    // Waits in the menu with the game's clock stopped: the ad timers run in real time.
    void WaitRealSeconds(double seconds) {
        engine.GetClock().SetTimeScale(0);
        RunSeconds(seconds);
        engine.GetClock().SetTimeScale(1);
    }
    std::string ShownAdName() {
        SceneObject *name =
            engine.Find("HouseAd") ? engine.Find("HouseAd")->FindDescendant("Name") : nullptr;
        return name ? name->GetComponent<Text>()->text : "";
    }
};

TEST_F(AdPacingTest, LoseThenReturnShowsTheAdAtTheFirstMenuStartAfter120Seconds) {
    StartLevel();
    LoseLevel();
    EXPECT_TRUE(GameManagerData::load_ad);
    EXPECT_EQ(GameManagerData::ad_timer_toggle, 2);
    BackToMenu("FaildBackButton");
    EXPECT_FALSE(GameManagerData::load_ad);
    EXPECT_TRUE(GameManagerData::ad_timer);
    EXPECT_TRUE(GameManagerData::lose_timer);
    EXPECT_TRUE(Ads().IsInterstitialReady());
    EXPECT_EQ(CountLogLinesContaining("IronSourceInit: I got InterstitialAdReadyEvent"), 1);

    // A level end while the timer runs requests nothing, and the ad is not due yet.
    StartLevel();
    LoseLevel();
    EXPECT_FALSE(GameManagerData::load_ad);
    BackToMenu("FaildBackButton");
    EXPECT_FALSE(Ads().IsShowing());

    WaitRealSeconds(118);
    EXPECT_FALSE(GameManagerData::show_ad);
    WaitRealSeconds(3);
    EXPECT_TRUE(GameManagerData::show_ad);
    EXPECT_FALSE(GameManagerData::lose_timer);
    EXPECT_FALSE(Ads().IsShowing()) << "only the pacer's next start shows it";

    StartLevel();
    WinLevel();
    BackToMenu("BackButton");
    EXPECT_TRUE(Ads().IsShowing());
    EXPECT_FALSE(ShownAdName().empty()) << "one of the other games";
    EXPECT_EQ(CountRaised("OnAd_view"), 1);
    EXPECT_FALSE(GameManagerData::show_ad);
    EXPECT_FALSE(GameManagerData::ad_timer);
}

TEST_F(AdPacingTest, AWinWithinTheLoseTimerCancelsItsAdAndStartsTheSixtySecondTimer) {
    StartLevel();
    LoseLevel();
    BackToMenu("FaildBackButton"); // the lose timer starts: t = 0
    StartLevel();
    WinLevel();
    EXPECT_FALSE(GameManagerData::lose_ad) << "the win cancels the lose timer's ad";
    EXPECT_TRUE(GameManagerData::load_ad) << "and requests a load of its own";
    EXPECT_EQ(GameManagerData::ad_timer_toggle, 1);
    // An ad is still loaded: the pacer starts the win timer alone.
    BackToMenu("BackButton");
    EXPECT_TRUE(GameManagerData::ad_timer);
    WaitRealSeconds(59);
    EXPECT_FALSE(GameManagerData::show_ad);
    WaitRealSeconds(2);
    EXPECT_TRUE(GameManagerData::show_ad);

    StartLevel();
    LoseLevel();
    BackToMenu("FaildBackButton");
    ASSERT_TRUE(Ads().IsShowing());
    // The lose timer runs out later and allows no second ad.
    WaitRealSeconds(60);
    EXPECT_FALSE(GameManagerData::lose_timer);
    EXPECT_FALSE(GameManagerData::show_ad);
}

TEST_F(AdPacingTest, APendingLoadWithNoLevelEndedYetLoadsButStartsNoTimer) {
    GameManagerData::load_ad = true;
    ASSERT_EQ(GameManagerData::ad_timer_toggle, 0);
    engine.Scenes().LoadScene(MENU_SCENE_INDEX);
    ASSERT_TRUE(RunUntilScene(MENU_SCENE_INDEX));
    RunFrames(2);
    EXPECT_TRUE(Ads().IsInterstitialReady());
    EXPECT_FALSE(GameManagerData::load_ad);
    EXPECT_FALSE(GameManagerData::ad_timer);
    WaitRealSeconds(130);
    EXPECT_FALSE(GameManagerData::show_ad);
}

TEST_F(AdPacingTest, AnAdDueWhileTheRatePromptIsOpenShowsOnTheFirstFrameAfterItCloses) {
    GameManagerData::RateUsFirstTimeShow = 1;
    Ads().LoadInterstitial();
    RunFrames(1);
    StartLevel();
    WinLevel();
    ASSERT_TRUE(PromptOpen());
    // A timer ran out, the load was made: a pacer starting now has an ad due.
    GameManagerData::load_ad = false;
    GameManagerData::show_ad = true;
    BuildAdPacer(engine);
    RunFrames(3);
    EXPECT_FALSE(Ads().IsShowing());
    EXPECT_TRUE(engine.FindObjectOfType<IronSourceManager>()->active);

    TapButton("RateCloseButton");
    EXPECT_TRUE(Ads().IsShowing());
    EXPECT_EQ(CountRaised("OnAd_view"), 1);
}

TEST_F(AdPacingTest, APromptReopenedByTheBackButtonGoesWithItsSceneAndLeavesTapsAndAdsFree) {
    // "Later" at 12 and three starts since: the prompt comes back at this level's end.
    GameManagerData::RateUsShowAfterLater = 3;
    PreferenceStore::Shared().SetInt(PlayerStats::EXTERNAL_RATE_KEY, 12);
    Player().external_RateLevel = 12;
    Player().level_completed = 14;
    Ads().LoadInterstitial();
    RunFrames(1);
    StartLevel();
    WinLevel();
    ASSERT_TRUE(PromptOpen());
    TapButton("RateButton");
    TapButton("StoreLaterButton");
    ASSERT_FALSE(GameManagerData::RateUsActive);
    ASSERT_TRUE(Player().external_later_init) << "Later leaves the flag as it was";
    GameManagerData::load_ad = false;
    GameManagerData::show_ad = true;

    // The back button asks again while the menu loads: the prompt opens at its second store
    // panel, then goes with the game scene.
    TapButton("BackButton");
    EXPECT_TRUE(PromptOpen());
    EXPECT_TRUE(Shown("SecondStoreSureButton"));
    EXPECT_FALSE(Shown("InternalRate"));
    EXPECT_TRUE(GameManagerData::RateUsActive);
    ASSERT_TRUE(RunUntilScene(MENU_SCENE_INDEX));
    RunFrames(2);
    EXPECT_FALSE(GameManagerData::RateUsActive);
    EXPECT_TRUE(Ads().IsShowing());
}

TEST_F(AdPacingTest, CallbacksLogTheirLinesAndAFailedShowLiftsTheBlackCover) {
    IronSourceInit &driver = *IronSourceInit::ironSourceInit_instance.Get();
    engine.SetAppPaused(true);
    engine.SetAppPaused(false);
    EXPECT_EQ(CountLogLinesContaining("IronSourceInit: OnApplicationPause = True"), 1);
    EXPECT_EQ(CountLogLinesContaining("IronSourceInit: OnApplicationPause = False"), 1);
    EXPECT_TRUE(Ads().IsInitialised()) << "started with the build's application key";

    driver.ShowInterstitialAd();
    EXPECT_EQ(CountLogLinesContaining("IronSourceInit: ShowInterstitialAd: the interstitial is "
                                      "not ready"),
              1);
    Ads().SimulateNoFill(true);
    driver.LoadInterstitialAd();
    RunFrames(1);
    EXPECT_EQ(CountLogLinesContaining("IronSourceInit: I got InterstitialAdLoadFailedEvent, code: "
                                      "509, description : Interstitial - no fill"),
              1);

    // The menu's black cover is up, as when the player asked for the next level.
    engine.Scenes().LoadScene(MENU_SCENE_INDEX);
    ASSERT_TRUE(RunUntilScene(MENU_SCENE_INDEX));
    GameManagerData::loadnext_level = true;
    RunFrames(1);
    ASSERT_TRUE(Shown("BlackCover"));
    GameManagerData::loadnext_level = false;
    RunFrames(2);
    ASSERT_TRUE(Shown("BlackCover"));
    Ads().ShowInterstitial(); // nothing loaded: the SDK reports a failed show
    RunFrames(2);
    EXPECT_EQ(
        CountLogLinesContaining("IronSourceInit: I got InterstitialAdShowFailedEvent, code :  "
                                "509, description : Interstitial - no ads to show"),
        1);
    EXPECT_FALSE(Shown("BlackCover"));

    // A closed ad lifts the cover too, unless the next level is on its way.
    Ads().SimulateNoFill(false);
    for (bool next_level : {true, false}) {
        SCOPED_TRACE(next_level);
        GameManagerData::loadnext_level = next_level;
        GameManagerData::CloseBlackScreen = false;
        driver.LoadInterstitialAd();
        RunFrames(1);
        driver.ShowInterstitialAd();
        RunFrames(1);
        Ads().CloseAd();
        // Seen before the cover consumes the request.
        driver.InterstitialAdClosedEvent();
        EXPECT_EQ(GameManagerData::CloseBlackScreen, !next_level);
        RunFrames(1);
    }
    for (const char *line :
         {"I got InterstitialAdReadyEvent", "I got InterstitialAdOpenedEvent",
          "I got InterstitialAdShowSucceededEvent", "I got InterstitialAdClosedEvent"}) {
        EXPECT_GE(CountLogLinesContaining(std::string("IronSourceInit: ") + line), 2) << line;
    }
    GameManagerData::loadnext_level = false;
}

} // namespace
