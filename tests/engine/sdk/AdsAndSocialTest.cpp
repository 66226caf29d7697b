// The ad and social stand-ins as the game drives them: callbacks in order on later frames, the
// house ad on screen taking taps until closed (by its button or by its objects going away), and
// the social SDK's init and hide/show reports.
#include "engine/device/Device.h"
#include "engine/device/HeadlessUrlOpener.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdk/HouseAdView.h"
#include "engine/sdk/InterstitialAds.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TouchDriver.h"

#include <string>
#include <vector>

namespace {

// Plays full-screen ads through load, show, click and close, and checks the social SDK's
// callbacks. Journal turns each ad callback into a line of text, so a test can compare both which
// reports came and their order. Callbacks are delivered on later frames, so a test runs frames
// after an action before it calls Take to read and empty the journal. Taps are sent through
// physics raycasts and TouchDriver, as the ad is made of scene objects.
class Journal : public InterstitialListener {
public:
    std::vector<std::string> lines;
    void OnInterstitialAdReady() override { lines.push_back("ready"); }
    void OnInterstitialAdLoadFailed(const AdError &e) override {
        lines.push_back("load failed " + std::to_string(e.code));
    }
    void OnInterstitialAdShowSucceeded() override { lines.push_back("show succeeded"); }
    void OnInterstitialAdShowFailed(const AdError &e) override {
        lines.push_back("show failed " + std::to_string(e.code));
    }
    void OnInterstitialAdClicked() override { lines.push_back("clicked"); }
    void OnInterstitialAdOpened() override { lines.push_back("opened"); }
    void OnInterstitialAdClosed() override { lines.push_back("closed"); }
};

class AdsTest : public EngineTest {
protected:
    // The journal member is already constructed when this body runs, so its address can be
    // registered here.
    AdsTest() { ads().AddListener(&journal); }
    InterstitialAds &ads() { return InterstitialAds::Of(engine); }
    // Empties the journal as it reads it, so each comparison covers only the reports since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(journal.lines, {}); }
    Journal journal;
};

// The cases break one rule at a time: upper case, seven characters, nine characters, and a letter
// past f. A refused key leaves the service uninitialised but does not prevent a later Init with a
// good one.
TEST_F(AdsTest, TheApplicationKeyMustBeEightLowercaseHexCharacters) {
    struct Case {
        const char *key;
        bool valid;
    };
    for (const Case &c : {Case{"1a2b3c4d", true}, Case{"1A2B3C4D", false}, Case{"1a2b3c4", false},
                          Case{"1a2b3c4d5", false}, Case{"1a2b3c4g", false}, Case{"", false}}) {
        EXPECT_EQ(InterstitialAds::IsValidAppKey(c.key), c.valid) << c.key;
    }
    EXPECT_FALSE(ads().Init("not-a-key"));
    EXPECT_FALSE(ads().IsInitialised());
    // Loading without a successful Init does not fail at the call; it reports error 508 through
    // the listener on the next frame.
    ads().LoadInterstitial();
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"load failed 508"}));
    EXPECT_TRUE(ads().ValidateIntegration());
    EXPECT_TRUE(ads().Init("0f1e2d3c"));
}

// Showing before anything is loaded reports 509, and that report keeps its place ahead of the
// "ready" of the load requested after it.
TEST_F(AdsTest, LoadShowAndCloseReportInOrderOnLaterFrames) {
    ads().Init("0f1e2d3c");
    ads().ShowInterstitial(); // nothing loaded yet
    ads().LoadInterstitial();
    EXPECT_FALSE(ads().IsInterstitialReady());
    EXPECT_TRUE(journal.lines.empty()) << "callbacks come on a later frame";
    RunFrames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"show failed 509", "ready"}));
    EXPECT_TRUE(ads().IsInterstitialReady());

    ads().ShowInterstitial();
    // Showing uses up the loaded ad, so readiness drops at once, before the "opened" callback has
    // been delivered.
    EXPECT_FALSE(ads().IsInterstitialReady());
    ASSERT_TRUE(ads().IsShowing());
    RunFrames(1);
    ads().ClickAd();
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"opened", "show succeeded", "clicked"}));

    // The ad covers the screen: a tap anywhere lands on it, the corner on its close button.
    Camera &camera = engine.MainCamera();
    // The middle of the 540 x 1170 screen.
    RaycastHit2D middle = Physics2D::RaycastScreen(engine, {270, 585});
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle.Object()->Path(), "HouseAd/Panel");
    EXPECT_LE(middle.shape->WorldZ(), InterstitialAds::AD_Z) << "the game's shapes could win";
    // The close button comes after a short delay in real time.
    const Vec2 corner_point{float(camera.ScreenWidth()) - 20, 20};
    // The same corner point is probed on both sides of the delay: 0.2 seconds before its end it
    // still hits the panel, and 0.3 seconds later, 0.1 past the end, it hits the button.
    EXPECT_EQ(Physics2D::RaycastScreen(engine, corner_point).Object()->name, "Panel");
    RunSeconds(InterstitialAds::CLOSE_DELAY_SECONDS - 0.2);
    EXPECT_EQ(Physics2D::RaycastScreen(engine, corner_point).Object()->name, "Panel");
    RunSeconds(0.3);
    RaycastHit2D corner = Physics2D::RaycastScreen(engine, corner_point);
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner.Object()->name, "CloseButton");

    // A finger on the panel is a click; on the close button it takes the ad down.
    TouchDriver touch(engine);
    // Away from the corner, so the tap lands on the panel and reports a click without closing the
    // ad.
    touch.Tap({270, 700});
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"clicked"}));
    // AdObject has to be read while the ad is up; after this tap the HouseAd object is gone from
    // the scene.
    touch.TapObject(*ads().AdObject()->FindChild("CloseButton"));
    RunFrames(1);
    EXPECT_FALSE(ads().IsShowing());
    EXPECT_EQ(engine.Find("HouseAd"), nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"closed"}));
}

// Each round loads, shows, taps and closes one ad. The third round expects Borrik again, so the
// turn must wrap around after the two entries. Tessaly's link has a file scheme, which is refused
// and logged, though its ad is shown like the other.
TEST_F(AdsTest, HouseAdsShowTheOtherGamesInTurnAndATapOpensOnlyAnAllowedStoreLink) {
    Texture logo_pixels;
    logo_pixels.width = logo_pixels.height = 2;
    // 2 x 2 pixels at four bytes each make the 16 bytes.
    logo_pixels.rgba.assign(16, 200);
    Picture logo = Picture::FromTexture(std::make_shared<Texture>(logo_pixels));
    ads().SetHouseAds(
        {{"Borrik", logo, "https://example.com/borrik"}, {"Tessaly", logo, "file:///etc/passwd"}});
    ads().Init("0f1e2d3c");
    // The cast holds only while the device under test uses the headless opener, which records
    // links instead of opening them.
    auto &opener = static_cast<HeadlessUrlOpener &>(Device::Of(engine).GetUrlOpener());
    TouchDriver touch(engine);

    struct Case {
        const char *name;
        const char *opened;
    };
    for (const Case &c : {Case{"Borrik", "https://example.com/borrik"}, Case{"Tessaly", ""},
                          Case{"Borrik", "https://example.com/borrik"}}) {
        SCOPED_TRACE(c.name);
        // Counted before the tap, because LastUrl alone could still show a link opened in an
        // earlier round.
        size_t opened_before = opener.Opened().size();
        ads().LoadInterstitial();
        RunFrames(1);
        ads().ShowInterstitial();
        RunFrames(1);
        ASSERT_NE(ads().ShownHouseAd(), nullptr);
        EXPECT_EQ(ads().ShownHouseAd()->name, c.name);
        SceneObject *name = ads().AdObject()->FindDescendant("Name");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->GetComponent<Text>()->text, c.name);
        EXPECT_NE(ads().AdObject()->FindDescendant("Logo")->GetComponent<Image>()->picture.texture,
                  nullptr);
        touch.Tap({270, 900});
        RunFrames(1);
        if (*c.opened) {
            ASSERT_EQ(opener.Opened().size(), opened_before + 1);
            EXPECT_EQ(opener.LastUrl(), c.opened);
        } else {
            EXPECT_EQ(opener.Opened().size(), opened_before) << "a file link is never opened";
            // Exactly one, since Tessaly comes up only once in the three rounds.
            EXPECT_EQ(CountLogLinesContaining("refused a link"), 1);
        }
        ads().CloseAd();
        RunFrames(1);
    }
}

// Closes through the view and then through the service. Two frames run before the journal is read,
// so a second "closed" would have time to arrive.
TEST_F(AdsTest, ClosingFromCodeReportsOnce) {
    ads().Init("0f1e2d3c");
    ads().LoadInterstitial();
    RunFrames(1);
    ads().ShowInterstitial();
    RunFrames(1);
    // Drops the reports of the show, leaving only what closing adds.
    Take();
    ads().AdObject()->GetComponent<HouseAdView>()->Close();
    ads().CloseAd(); // already closed: nothing more
    RunFrames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"closed"}));
}

// The ad's objects must outlive a scene load, since the game may change scenes behind an ad.
// Destroying them directly has to end the showing state and still report "closed", or a game
// waiting for that report would never go on.
TEST_F(AdsTest, TheAdSurvivesSceneLoadsAndReportsClosedWhenItsObjectsGoAway) {
    engine.Scenes().Register(1, "menu", [](Engine &e) { e.CreateObject("menu-root"); });
    ads().Init("0f1e2d3c");
    ads().LoadInterstitial();
    RunFrames(1);
    ads().ShowInterstitial();
    engine.Scenes().LoadScene(1);
    RunFrames(3);
    ASSERT_TRUE(ads().IsShowing());
    Take();

    engine.Destroy(ads().AdObject());
    RunFrames(2);
    EXPECT_FALSE(ads().IsShowing());
    EXPECT_EQ(Take(), (std::vector<std::string>{"closed"}));
}

// No fill gives 509, the same code as showing with nothing loaded. In the second half the listener
// leaves while its "ready" is still pending: the load completes, but the report no longer reaches
// it.
TEST_F(AdsTest, NoFillFailsTheLoadAndRemovedListenersHearNothing) {
    ads().Init("0f1e2d3c");
    ads().SimulateNoFill(true);
    ads().LoadInterstitial();
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"load failed 509"}));
    ads().SimulateNoFill(false);
    ads().LoadInterstitial();
    ads().RemoveListener(&journal);
    RunFrames(2);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_TRUE(ads().IsInterstitialReady());
}

class SocialTest : public EngineTest {};

// The hide/show callback sets the time scale to 0 or 1, as a game would pause itself. Scaled time
// must then stand exactly still for a simulated second, hence the equality, and move again after
// ReportShow; 0.9 leaves room for frame steps.
TEST_F(SocialTest, InitCompletesNextFrameAndHideReportsDriveTheGamesCallback) {
    SocialSdk &sdk = SocialSdk::Of(engine);
    int completions = 0;
    sdk.Init([&] { ++completions; },
             [&](bool shown) { engine.GetClock().SetTimeScale(shown ? 1 : 0); });
    EXPECT_FALSE(sdk.IsInitialized());
    RunFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sdk.IsInitialized());
    sdk.ActivateApp();
    EXPECT_EQ(sdk.ActivationCount(), 1);

    sdk.ReportHide();
    double before = engine.GetClock().Time();
    RunSeconds(1);
    EXPECT_EQ(engine.GetClock().Time(), before);
    sdk.ReportShow();
    RunSeconds(1);
    EXPECT_GT(engine.GetClock().Time(), before + 0.9);
}

// Completion does not mean success: the callback runs either way, and IsInitialized tells the two
// apart.
TEST_F(SocialTest, AFailedInitCompletesUninitialised) {
    SocialSdk &sdk = SocialSdk::Of(engine);
    sdk.SimulateInitFailure(true);
    bool completed = false;
    sdk.Init([&] { completed = true; }, {});
    RunFrames(1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(sdk.IsInitialized());
    sdk.ReportHide(); // no hide callback: nothing happens
}

} // namespace
