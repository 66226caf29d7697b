// The first-run help and the help pager through the real menu scene and touches on the screen:
// a fresh data directory shows the help over the menu once and stores "FirstTime"; the menu's
// help button opens it and its close button leads back; the pager snaps on release, eases to a
// tapped indicator's page, and reports each page change once.
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/io/PreferenceStore.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "game/core/FireBaseParameters.h"
#include "game/menu/FirstTimeManager.h"
#include "game/menu/Swipe.h"
#include "tests/support/Screenshot.h"
#include "tests/support/game/MenuSceneFixture.h"

#include <string>

namespace {

// Both helpers rest on Find returning active objects only: a hidden panel counts as not shown, and
// it cannot be tapped.
class HelpTest : public MenuSceneFixture {
protected:
    // The ASSERT leaves only this helper, not the calling test. If the object is missing, the
    // failure is recorded and the test body still runs on.
    void TapOn(const std::string &name) {
        SceneObject *object = engine.Find(name);
        ASSERT_NE(object, nullptr) << "no active " << name;
        touches.TapObject(*object);
    }
    bool IsShown(const std::string &name) { return engine.Find(name) != nullptr; }
};

TEST_F(HelpTest, AFreshDataDirectoryShowsTheHelpOverTheMenuOnceAndStoresFirstTime) {
    // The key is removed before StartUp, since a stored "FirstTime" would open the menu without
    // the help.
    PreferenceStore::Shared().DeleteKey(FirstTimeManager::FIRST_TIME_KEY);
    StartUp(3);
    EnterMenu();
    EXPECT_TRUE(IsShown("HelpPanel"));
    EXPECT_TRUE(IsShown("HelpCloseButton"));
    EXPECT_TRUE(IsShown("LevelsScroll")) << "the menu stays under the overlay";
    EXPECT_EQ(PreferenceStore::Shared().GetString(FirstTimeManager::FIRST_TIME_KEY), "true");
    // What the player sees is the first help page, not the level grid.
    Texture shot = TakeScreenshot(engine);
    SceneObject *grid = engine.Find("LevelsScroll");
    // An active panel could still be drawn behind the grid, so the pixel at the grid's centre is
    // checked: little red and much blue means that the help page is on top.
    Color c = ScreenPixel(shot, touches.ScreenCenterOf(*grid));
    EXPECT_TRUE(c.r < 120 && c.b > 120)
        << "the help's purple page covers the light grid: " << c.r << "," << c.g << "," << c.b;

    TapOn("HelpCloseButton");
    EXPECT_FALSE(IsShown("HelpPanel"));
    EXPECT_TRUE(IsShown("LevelsScroll"));

    // The next start (the store read again from its file) opens on the menu.
    RestartPreferences();
    EnterGame();
    EnterMenu();
    EXPECT_FALSE(IsShown("HelpPanel"));
    EXPECT_FALSE(IsShown("HelpCloseButton"));
}

TEST_F(HelpTest, TheMenusHelpButtonOpensTheHelpAndItsCloseButtonLeadsBackToTheMenu) {
    StartUp(3);
    EnterMenu();
    ASSERT_FALSE(IsShown("HelpPanel"));
    TapOn("HelpButton");
    EXPECT_TRUE(IsShown("HelpPanel"));
    // Opened by the button, the help takes the menu's place, unlike the first run, where the grid
    // stays active underneath.
    EXPECT_FALSE(IsShown("Menu"));
    TapOn("HelpCloseButton");
    EXPECT_FALSE(IsShown("HelpPanel"));
    EXPECT_TRUE(IsShown("LevelsScroll"));
    EXPECT_FALSE(IsShown("SettingsPanel"));
}

class HelpPagerTest : public HelpTest {
protected:
    // Events are recorded from before the tap on, so opening the help already counts as one visit
    // and the tests below start from Visits() == 1. The 30 frames let the pager settle on its
    // first page.
    void SetUp() override {
        StartUp(1);
        EnterMenu();
        RecordEvents();
        TapOn("HelpButton");
        RunFrames(30);
    }
    // The lookups here are not checked for null, so these helpers work only while the help is
    // open, as SetUp leaves it.
    Swipe &Pager() { return *engine.Find("HelpPages")->GetComponent<Swipe>(); }
    ScrollBar &Bar() { return *engine.Find("HelpScrollBar")->GetComponent<ScrollBar>(); }
    Vec2 PagerCentre() { return touches.ScreenCenterOf(*engine.Find("HelpPager")); }
    // A finger holds the strip at `value` (as a drag would leave it) and lets go.
    void ReleaseAt(float value) {
        // The finger must be down before the value is set, because the pager snaps on release. The
        // frame after each step lets it see the held touch, then the moved strip, before the
        // finger lifts.
        Input::Of(engine).InjectTouchDown(0, PagerCentre().x, PagerCentre().y);
        RunFrames(1);
        Bar().SetValue(value);
        RunFrames(1);
        touches.Up(0, PagerCentre());
    }
    int Visits() { return CountRaised("OnHelp_Screen_Visit"); }
    // Pages count from 0 but the object names from 1, so page 2 is "HelpIndicator3". The colour
    // sits on the indicator's first child.
    Color DotColour(int page) {
        return engine.Find("HelpIndicator" + std::to_string(page + 1))
            ->GetChild(0)
            ->GetComponent<Image>()
            ->color;
    }
};

TEST_F(HelpPagerTest, OpeningShowsTheFirstPageReportedOnceWithTheHelpClickedEvent) {
    EXPECT_EQ(CountRaised("OnSettings_Screen_Help_Clicked"), 1);
    EXPECT_EQ(Visits(), 1);
    EXPECT_EQ(FireBaseParameters::help_screen_number_CONST, "0");
    EXPECT_EQ(Pager().pos.size(), 9u);
    // Nine pages spread evenly over 0 to 1 lie 1/8 apart, so page 3 is at 3/8 = 0.375.
    EXPECT_FLOAT_EQ(Pager().pos[3], 3.0f / 8);
    // colors[1] marks the current page and colors[0] the others.
    EXPECT_EQ(DotColour(0), Pager().colors[1]);
    EXPECT_EQ(DotColour(1), Pager().colors[0]);
}

TEST_F(HelpPagerTest, ReleasedAtPointThreeItSnapsToPageTwoAndReportsItOnce) {
    // A page's window reaches half a step, 0.0625, to each side. Page 2 at 0.25 covers 0.1875 to
    // 0.3125, so 0.30 snaps back to 0.25.
    ReleaseAt(0.30f);
    RunFrames(90);
    EXPECT_NEAR(Bar().Value(), 0.25f, 0.002f);
    EXPECT_EQ(Pager().current_page_num, 2);
    // The opening counts as the first visit and the snap to page 2 as the second.
    EXPECT_EQ(Visits(), 2);
    EXPECT_EQ(FireBaseParameters::help_screen_number_CONST, "2");
    EXPECT_EQ(DotColour(2), Pager().colors[1]);
    // The current dot grows and the others shrink. The bounds are loose because the sizes are
    // eased over frames.
    EXPECT_GT(engine.Find("HelpIndicator3")->GetChild(0)->local_scale.x, 1.15f);
    EXPECT_LT(engine.Find("HelpIndicator1")->GetChild(0)->local_scale.x, 0.85f);
}

TEST_F(HelpPagerTest, ReleasedExactlyOnAWindowEdgeItSnapsNowhere) {
    // 0.3125 is the midpoint between page 2 (0.25) and page 3 (0.375). It is exact in a float, so
    // it truly hits the edge, which belongs to neither window.
    ReleaseAt(0.3125f);
    RunFrames(60);
    EXPECT_FLOAT_EQ(Bar().Value(), 0.3125f);
    EXPECT_EQ(Visits(), 1);
}

TEST_F(HelpPagerTest, ADragPastHalfAPageSnapsToTheNextPage) {
    Vec2 centre = PagerCentre();
    // 440 of the 540 screen pixels to the left: more than half a page once the drag has begun.
    touches.Drag(centre + Vec2{220, 0}, centre - Vec2{220, 0}, 8);
    RunFrames(90);
    EXPECT_NEAR(Bar().Value(), 1.0f / 8, 0.002f);
    EXPECT_EQ(Pager().current_page_num, 1);
    EXPECT_EQ(Visits(), 2);
}

TEST_F(HelpPagerTest, AnIndicatorTapEasesToItsPageAndReportsOnlyThatPage) {
    ReleaseAt(0.125f);
    RunFrames(60);
    ASSERT_EQ(Visits(), 2);
    TapOn("HelpIndicator6");
    // The page number is already set by the tap, before the strip has eased there. Indicator 6
    // stands for page 5, counted from 0.
    EXPECT_EQ(FireBaseParameters::help_screen_number_CONST, "5");
    EXPECT_EQ(engine.Find("HelpIndicator6")->name, "HelpIndicator6") << "the mark came off";
    RunFrames(90);
    EXPECT_NEAR(Bar().Value(), 5.0f / 8, 0.002f);
    EXPECT_EQ(Pager().current_page_num, 5);
    EXPECT_EQ(Visits(), 3) << "pages 2 to 4 on the way are not reported";
    EXPECT_EQ(DotColour(5), Pager().colors[1]);
}

TEST_F(HelpPagerTest, DraggingBackAndForthOverOnePageReportsItOnce) {
    ReleaseAt(0.125f);
    RunFrames(60);
    // All four values lie inside page 1's window, 0.0625 to 0.1875. Five frames are too few to
    // count on the easing being over, so the strip may be grabbed again on its way.
    for (float value : {0.10f, 0.15f, 0.12f, 0.14f}) {
        ReleaseAt(value);
        RunFrames(5);
    }
    RunFrames(60);
    EXPECT_EQ(Pager().current_page_num, 1);
    EXPECT_EQ(Visits(), 2);
}


TEST_F(HelpTest, WithANotchThePagesAndTheirControlsStayInsideTheSafeArea) {
    // The area spans the full width but leaves out the strip below y = 60 and all above 60 + 1050
    // = 1110. It is set before StartUp so that the scene is laid out with it.
    const Rect safe{0, 60, 540, 1050};
    Device::Of(engine).SetSafeArea(safe);
    StartUp(1);
    EnterMenu();
    TapOn("HelpButton");
    for (const char *name :
         {"HelpPager", "HelpIndicators", "HelpCloseButton", "HelpBackButton", "HelpPage1"}) {
        SceneObject *object = engine.Find(name);
        ASSERT_NE(object, nullptr) << name;
        Rect r = object->GetComponent<RectTransform>()->ScreenRect();
        // Half a pixel of slack on each side allows for rounding in the layout.
        EXPECT_GE(r.y, safe.y - 0.5f) << name;
        EXPECT_LE(r.YMax(), safe.YMax() + 0.5f) << name;
        EXPECT_GE(r.x, safe.x - 0.5f) << name;
        EXPECT_LE(r.XMax(), safe.XMax() + 0.5f) << name;
    }
}

} // namespace
