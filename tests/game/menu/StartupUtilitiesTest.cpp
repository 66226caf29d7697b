/*
 * Checks the way from the start-up scene to the menu, the objects that outlive a scene change and
 * a few small screen helpers. The loader tests register tiny scenes and count how often scene 1 is
 * built, which shows both that a load happened and when. The tests of surviving objects move
 * between the menu and game scenes through MenuSceneFixture, with static fields of GameManagerData
 * carrying the level choice across. The screen helpers are tried on objects built inside each
 * test, mostly without running a frame.
 */
#include "engine/device/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/content/LevelPreviewDisplayer.h"
#include "game/core/Const.h"
#include "game/core/GameManagerData.h"
#include "game/menu/ActivateMe.h"
#include "game/menu/DevScene_Manager.h"
#include "game/menu/DontDestroy.h"
#include "game/menu/GetChildList.h"
#include "game/menu/LevelIndex.h"
#include "game/menu/LevelLoader.h"
#include "game/menu/LoadScene.h"
#include "game/menu/MenuManager.h"
#include "game/menu/OpenRelevent.h"
#include "game/menu/ProgressBar.h"
#include "game/menu/SafeArea.h"
#include "game/scenes/MenuCanvas.h"
#include "tests/support/game/MenuSceneFixture.h"

namespace {

class StartupUtilitiesTest : public MenuSceneFixture {};

// ---- loaders ----

class LoaderSceneTest : public MenuTest {
protected:
    // Scene 0 holds whatever `build` makes; scene 1 is an empty stand-in counted on build.
    void RegisterScenes(std::function<void(Engine &)> build) {
        // The builder is handed over here and runs when scene 0 is loaded, so locals that a test
        // captures by reference must still be alive then.
        engine.Scenes().Register(0, "Startup", std::move(build));
        engine.Scenes().Register(1, "Menu", [this](Engine &e) {
            ++menu_builds;
            e.CreateObject("MenuStandIn");
        });
    }
    // Stays 0 until scene 1 is built and grows with each build, so a value of 1 also rules out a
    // double load.
    int menu_builds = 0;
};

TEST_F(LoaderSceneTest, WithNoDelayTheNextSceneStartsLoadingOnTheFirstFrame) {
    DevScene_Manager *manager = nullptr;
    RegisterScenes([&manager](Engine &e) {
        manager = e.CreateObject("DevScene")->AddComponent<DevScene_Manager>();
    });
    // The asynchronous load returns a handle whose is_done ends RunUntil in the very frame that
    // activated the scene. Running a fixed number of frames instead could hide a load that starts
    // too late.
    auto startup = engine.Scenes().LoadSceneAsync(0);
    ASSERT_TRUE(engine.RunUntil([&] { return startup->is_done; }, 10));
    // The frame that activated the start-up scene is its first frame: its hooks ran in it.
    ASSERT_NE(manager->Load(), nullptr) << "the load starts in the scene's first frame";
    EXPECT_EQ(manager->Load()->build_index, 1);
    RunFrames(1);
    EXPECT_EQ(menu_builds, 1);
}

TEST_F(LoaderSceneTest, AConfiguredDelayPostponesTheLoad) {
    // Set before the scene is loaded, so the component is created with the delay already in place.
    Const::autoLoaddelay_CONST = 0.5f;
    RegisterScenes([](Engine &e) { e.CreateObject("DevScene")->AddComponent<DevScene_Manager>(); });
    engine.Scenes().LoadScene(0);
    // 0.4 s is still short of the 0.5 s delay; with the next 0.3 s the total is 0.7 s, enough for
    // the delay and the load.
    RunSeconds(0.4);
    EXPECT_EQ(menu_builds, 0);
    RunSeconds(0.3);
    EXPECT_EQ(menu_builds, 1);
}

TEST_F(LoaderSceneTest, LoadSceneMovesOnToTheNextBuildIndex) {
    RegisterScenes([](Engine &e) { e.CreateObject("Loader")->AddComponent<LoadScene>(); });
    engine.Scenes().LoadScene(0);
    ASSERT_TRUE(engine.RunUntil([&] { return engine.Scenes().ActiveSceneIndex() == 1; }, 20));
    EXPECT_EQ(menu_builds, 1);
}

TEST(LevelLoaderBar, ProgressIsShownAsAFractionOfTheBuiltPoint) {
    struct Case {
        float progress;
        float bar;
    };
    // The expected values are the progress divided by 0.9 and held between 0 and 1: 0.45 / 0.9 =
    // 0.5, while 1 / 0.9 would be about 1.11 and is cut to 1, and -0.1 is raised to 0.
    for (Case c : {Case{0, 0}, Case{0.45f, 0.5f}, Case{0.9f, 1}, Case{1, 1}, Case{-0.1f, 0}}) {
        EXPECT_FLOAT_EQ(LevelLoader::BarValue(c.progress), c.bar) << c.progress;
    }
}

TEST_F(LoaderSceneTest, TheStartUpLoaderFillsItsBarAndOpensTheMenu) {
    ProgressBar *bar = nullptr;
    RegisterScenes([&bar](Engine &e) {
        SceneObject *canvas = ui::MakeCanvas(e, "Loading");
        SceneObject *track = ui::MakePanel(canvas, "Bar", ui::Centered({600, 40}));
        // The fill is a child of the track, so its anchors are fractions of the track's width.
        SceneObject *fill = ui::MakePanel(track, "Fill", ui::Fill());
        bar = track->AddComponent<ProgressBar>();
        bar->fill = fill->GetComponent<RectTransform>()->RefAs<RectTransform>();
        auto *loader = canvas->AddComponent<LevelLoader>();
        loader->proggress_bar = bar->RefAs<ProgressBar>();
        loader->LoadingScreen = canvas->Self();
    });
    engine.Scenes().LoadScene(0);
    // The pointer stays null until the builder has run, so it is tested before the value is read.
    // The bar is also examined before waiting for scene 1, while its own scene is still the active
    // one.
    ASSERT_TRUE(engine.RunUntil([&] { return bar && bar->Value() >= 1.0f; }, 20))
        << "a built load (0.9) fills the bar";
    // The right anchor carries the bar's value, and 1 puts the fill's edge at the end of the
    // track.
    EXPECT_FLOAT_EQ(bar->fill->anchor_max.x, 1.0f);
    ASSERT_TRUE(engine.RunUntil([&] { return engine.Scenes().ActiveSceneIndex() == 1; }, 20));
}

TEST_F(LoaderSceneTest, HalfProgressShowsHalfABar) {
    SceneObject *canvas = ui::MakeCanvas(engine, "Loading");
    SceneObject *track = ui::MakePanel(canvas, "Bar", ui::Centered({600, 40}));
    SceneObject *fill = ui::MakePanel(track, "Fill", ui::Fill());
    auto *bar = track->AddComponent<ProgressBar>();
    bar->fill = fill->GetComponent<RectTransform>()->RefAs<RectTransform>();
    bar->SetValue(LevelLoader::BarValue(0.45f));
    // 0.45 / 0.9 = 0.5, and half of the 600 wide track is 300.
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->WorldRect().width, 300);
}

// ---- surviving objects ----

TEST_F(StartupUtilitiesTest, TheSurvivingCanvasComesBackWithItsGridAndACopyDestroysItself) {
    StartUp(3);
    // Both raw pointers are kept through the scene changes below, which works only because this
    // canvas survives them.
    SceneObject *canvas = DontDestroy::dontDestroy_instance->Owner();
    SceneObject *visible = DontDestroy::dontDestroy_instance->safe_area.Get();
    EXPECT_FALSE(visible->IsActiveSelf()) << "hidden outside the menu scene";
    EnterMenu();
    EXPECT_TRUE(visible->IsActiveSelf());
    EnterGame();
    EXPECT_FALSE(visible->IsActiveSelf());

    // Held as a Ref so that its destruction can be tested after the frame.
    Ref<SceneObject> copy = BuildMenuCanvas(engine)->Self();
    RunFrames(1);
    EXPECT_FALSE(copy) << "a second menu canvas destroys itself";
    EnterMenu();
    // The copy must neither take over the static instance nor break the links between menu and
    // grid, so these are checked after one more visit to the menu.
    EXPECT_EQ(DontDestroy::dontDestroy_instance->Owner(), canvas);
    EXPECT_TRUE(visible->IsActiveSelf());
    EXPECT_EQ(Grid().levels.size(), 3u);
    // Cells are indexed from 0 and labelled from 1, so Cell(2) reads 3.
    EXPECT_EQ(Cell(2).level_number_text->GetComponent<Text>()->text, "3");
    EXPECT_EQ(Menu().createLevels.Get(), &Grid());
}

TEST_F(StartupUtilitiesTest, BlackCoverStaysUpUntilTheGameSceneIsActive) {
    StartUp(3);
    EnterMenu();
    EnterGame();
    // The level end's "next": flag, event, back to the menu.
    GameManagerData::levelindex_data = 0;
    // The request has to be in place before scene 1 loads, because the menu acts on it when it
    // comes back.
    GameManagerData::loadnext_level = true;
    hub->LoadNextLevel();
    engine.Scenes().LoadScene(1);
    ASSERT_TRUE(RunUntilScene(1));
    SceneObject *cover = Menu().black_screen.Get();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->IsActiveSelf()) << "up while the menu looks for the next level";
    ASSERT_TRUE(RunUntilScene(2));
    RunFrames(1);
    EXPECT_FALSE(cover->IsActiveSelf());
    // Level 0 was the one just played, so the search moved on to index 1 and opened the game scene
    // with it.
    EXPECT_EQ(GameManagerData::levelindex_data, 1);
}

TEST_F(StartupUtilitiesTest, BlackCoverComesDownWhenNoNextLevelIsFound) {
    // Both levels are stored as complete before StartUp(2) builds the grid, so the search has
    // nothing left to open.
    for (int p : {0, 1}) {
        SaveState(p, 0, "Complete", 1);
    }
    StartUp(2);
    EnterMenu();
    GameManagerData::levelindex_data = 0;
    GameManagerData::loadnext_level = true;
    hub->LoadNextLevel();
    RunFrames(2);
    SceneObject *cover = Menu().black_screen.Get();
    EXPECT_TRUE(cover->IsActiveSelf());
    // No scene change will take the cover down here, so it has to come down by itself within this
    // time.
    RunSeconds(0.3);
    EXPECT_FALSE(cover->IsActiveSelf());
    EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), 1);
}

// ---- screen utilities ----

TEST_F(StartupUtilitiesTest, SafeAreaAnchorsFollowTheScreensSafeRectangle) {
    Device &device = Device::Of(engine);
    int w = device.ScreenWidth();
    int h = device.ScreenHeight();
    ASSERT_GT(w, 0);
    // The rectangle is measured from the top and anchors from the bottom. It starts 100 down and
    // is h - 150 high, which leaves 50 below it. With h = 2000 the anchors would be 50 / 2000 =
    // 0.025 and 1900 / 2000 = 0.95. It is set before SafeArea is added, since the results are read
    // without running a frame.
    device.SetSafeArea(Rect{0, 100, static_cast<float>(w), static_cast<float>(h - 150)});
    SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
    SceneObject *panel = ui::MakePanel(canvas, "Panel", ui::Fill());
    auto *safe = panel->AddComponent<SafeArea>();
    RectTransform *rect = panel->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(safe->min_anchor_y, 50.0f / static_cast<float>(h)) << "home bar at the bottom";
    EXPECT_FLOAT_EQ(safe->max_anchor_y, static_cast<float>(h - 100) / static_cast<float>(h));
    EXPECT_FLOAT_EQ(rect->anchor_min.x, 0);
    EXPECT_FLOAT_EQ(rect->anchor_max.x, 1);
    EXPECT_FLOAT_EQ(rect->anchor_max.y, safe->max_anchor_y);
}

TEST_F(StartupUtilitiesTest, OpenReleventLetsTheLastChildDecide) {
    struct Case {
        std::vector<bool> children_visible;
        bool view_before;
        bool view_after;
    };
    // Wherever there are children, the view starts in the opposite of the expected state, so the
    // result has to come from a real change. The last two cases hold the same pair of children in
    // both orders, which leaves the last child as the deciding one.
    for (const Case &c :
         {Case{{}, true, true}, Case{{true}, true, false}, Case{{false}, false, true},
          Case{{false, true}, true, false}, Case{{true, false}, false, true}}) {
        SceneObject *view = engine.CreateObject("InternalRate");
        view->SetActive(c.view_before);
        SceneObject *holder = engine.CreateObject("Holder");
        // The holder stays inactive while its children and its view are attached; switching it on
        // afterwards lets the component act with everything in place.
        holder->SetActive(false);
        for (bool visible : c.children_visible) {
            engine.CreateObject("Child", holder)->SetActive(visible);
        }
        holder->AddComponent<OpenRelevent>()->internal_rateus = view->Self();
        holder->SetActive(true);
        EXPECT_EQ(view->IsActiveSelf(), c.view_after) << c.children_visible.size();
    }
}

TEST_F(StartupUtilitiesTest, GetAllChildsCopiesTheDirectChildrenInOrder) {
    SceneObject *parent = engine.CreateObject("Parent");
    SceneObject *a = engine.CreateObject("A", parent);
    SceneObject *b = engine.CreateObject("B", parent);
    // Present only to show that the list stops at direct children.
    engine.CreateObject("Grandchild", a);
    EXPECT_EQ(GetChildList::GetAllChilds(parent), (std::vector<SceneObject *>{a, b}));
    // An object without children and a null parent both give an empty list.
    EXPECT_TRUE(GetChildList::GetAllChilds(b).empty());
    EXPECT_TRUE(GetChildList::GetAllChilds(nullptr).empty());
}

} // namespace
