// The game screen as a player meets it, in the real game scene: every press goes through the UI's
// hit test and the tap input (injected touches on a control's screen centre, as the binary's
// `click` does), and what must be seen is read from a screenshot. Covered: no control acts behind
// the result screens; a magnified difference counts only inside its picture's window; the miss
// mark, the magnifier button's pictures and the hint rings as drawn; a hint pressed before the
// regions are built; the status line's two seconds; the pause's analytics values; the magnifier
// uses in the saved file.
#include "engine/input/Input.h"
#include "engine/io/PreferenceStore.h"
#include "engine/physics/BoxShape2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/FireBaseParameters.h"
#include "game/play/DiffManager.h"
#include "game/play/DrawDiffSpriteDown.h"
#include "game/play/DrawDiffSpriteUP.h"
#include "game/play/GameLevelManager.h"
#include "game/play/GameManager.h"
#include "game/play/PlayerController.h"
#include "game/play/UITextManager.h"
#include "game/play/ZoomManager.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/support/game/GameSceneFixture.h"
#include "tests/support/game/GameSceneTouches.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

class GameScreenTest : public GameSceneTest {
protected:
    void StartLevel() {
        ChooseLevel(SquaresLevel());
        LoadGameScene();
        RunUntilJudging();
        manager = Manager();
        ASSERT_NE(manager, nullptr);
    }
    void FindAll() {
        for (int slot = 0; slot < 5; ++slot) {
            touches.Tap(touches.DiffPoint(*manager, slot, false));
        }
        ASSERT_TRUE(manager->isplayer_Win);
    }
    void LoseAll() {
        for (int i = 0; i < 3; ++i) {
            touches.Tap(BareSpot());
        }
        RunFrames(1);
        ASSERT_TRUE(manager->isplayer_lost);
    }
    Vec2 BareSpot() { return touches.PicturePoint(*manager, {0, -100}, false); }
    nlohmann::json Saved() {
        std::ifstream in(data_dir.Path() / "Levels" / "7" / "CurrentData.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Every live hint effect, wherever it hangs.
    std::vector<SceneObject *> HintEffects() {
        std::vector<SceneObject *> found;
        for (const auto &root : engine.Roots()) {
            Collect(*root, "HintEffect", found);
        }
        return found;
    }
    static void Collect(SceneObject &object, const std::string &name,
                        std::vector<SceneObject *> &found) {
        if (object.IsDestroyed()) {
            return;
        }
        if (object.name == name) {
            found.push_back(&object);
        }
        for (const auto &child : object.Children()) {
            Collect(*child, name, found);
        }
    }
    Rect ScreenRectOf(const std::string &name) {
        SceneObject *object = engine.Find(name);
        return object ? object->GetComponent<RectTransform>()->ScreenRect() : Rect{};
    }
    // The lower picture's visible window (its viewport's box) in world units.
    Rect LowerWindow() {
        // The picture's window is the nearest ancestor with a hit shape (its viewport).
        SceneObject *window = manager->diffSpriteDowns.at(0)->Owner()->Parent()->Parent();
        while (window && !window->GetComponent<BoxShape2D>()) {
            window = window->Parent();
        }
        return window ? window->GetComponent<BoxShape2D>()->WorldRect() : Rect{};
    }
    Rect LowerBox(int slot) {
        return manager->diffSpriteDowns.at(static_cast<size_t>(slot))
            ->Owner()
            ->GetComponent<BoxShape2D>()
            ->WorldRect();
    }
    // Drags the lower picture (the upper follows) by `shift` world units, slowly enough that the
    // drag is no tap.
    void PanLowerPicture(Vec2 shift) {
        const Camera &camera = engine.MainCamera();
        Vec2 from = BareSpot();
        Vec2 to = camera.WorldToScreen(camera.ScreenToWorld(from) + shift);
        touches.Drag(from, to, 20);
        RunSeconds(0.5);
    }
    bool RunUntilMenu() {
        return engine.RunUntil(
            [&] { return engine.Scenes().ActiveSceneIndex() == MENU_SCENE_INDEX; }, 600);
    }
    void ZoomIn() {
        ASSERT_TRUE(touches.Click("ZoomButton"));
        RunSeconds(manager->zoomManager->seconds + 0.1);
    }

    GameSceneTouches touches{engine};
    GameManager *manager = nullptr;
};

// After a win or a loss only the leaving buttons act: the hint and magnifier buttons pressed
// while the result screen is on its way or up neither count nor show, and the saved file keeps
// the figures of the moment the level ended.
TEST_F(GameScreenTest, NoControlActsOnceTheLevelIsWonOrLost) {
    struct Case {
        const char *name;
        bool win;
        double wait; // after the end: within the result screen's delay, or with it up
        const char *back;
    };
    const Case cases[] = {
        {"win, result on its way", true, 0.0, "BackButton"},
        {"win screen up", true, 1.1, "BackButton"},
        {"loss, result on its way", false, 0.0, "FaildBackButton"},
        {"lose screen up", false, 0.5, "FaildBackButton"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel();
        if (c.win) {
            FindAll();
        } else {
            LoseAll();
        }
        const float hints_stored = StoredFloat("Hint");
        RecordEvents();
        RunSeconds(c.wait);
        ASSERT_TRUE(touches.Click("HintButton"));
        ASSERT_TRUE(touches.Click("HintButton"));
        ASSERT_TRUE(touches.Click("ZoomButton"));
        RunSeconds(1.2);
        EXPECT_EQ(CountRaised("Onhintuse"), 0);
        EXPECT_TRUE(HintEffects().empty());
        EXPECT_EQ(manager->current_hint_use, 0);
        EXPECT_EQ(manager->current_magglass_use, 0);
        EXPECT_FALSE(manager->isunder_zoom);
        EXPECT_EQ(StoredFloat("Hint"), hints_stored);

        ASSERT_TRUE(touches.Click(c.back));
        nlohmann::json saved = Saved();
        EXPECT_EQ(saved["current_hint_use"], 0);
        EXPECT_EQ(saved["current_magglass"], 0);
        EXPECT_TRUE(RunUntilMenu());
    }
}

// A magnified difference box that reaches out of its picture's window counts only inside it:
// a tap on the other picture where the box reaches, or on the hint button over it, is no find.
TEST_F(GameScreenTest, AMagnifiedDifferenceCountsOnlyInsideItsPicturesWindow) {
    struct Case {
        const char *name;
        int slot;
        bool over_hint_button; // else: straddling the window's top edge, pressed above it
    };
    const Case cases[] = {
        {"box half above the lower window, tapped on the upper picture", 2, false},
        {"box half below the lower window, under the hint button", 4, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel();
        ZoomIn();
        Rect window = LowerWindow();
        Rect box = LowerBox(c.slot);
        Vec2 target = c.over_hint_button ? Vec2{window.XMax() - 140, window.y}
                                         : Vec2{window.Center().x, window.YMax()};
        PanLowerPicture(target - box.Center());
        box = LowerBox(c.slot);
        const Camera &camera = engine.MainCamera();
        Vec2 press;
        if (c.over_hint_button) {
            Rect hint = ScreenRectOf("HintButton");
            press = hint.Center();
            Vec2 world = camera.ScreenToWorld(press);
            ASSERT_TRUE(box.Contains(world)) << "the box reaches under the hint button";
            ASSERT_TRUE(touches.Click("HintButton"));
        } else {
            // Halfway between the window's top edge and the box's (the drag's start threshold
            // leaves the box a little short of the edge).
            Vec2 world{box.Center().x, (window.YMax() + box.YMax()) / 2};
            ASSERT_TRUE(box.Contains(world));
            ASSERT_GT(box.YMax(), window.YMax());
            ASSERT_LT(box.y, window.YMax()) << "the box straddles the window's top edge";
            touches.Tap(camera.WorldToScreen(world));
        }
        EXPECT_EQ(manager->diffrences, 5);
        EXPECT_EQ(manager->diff_found, std::vector<bool>(5, false));

        // Inside the window the same box still counts (after the hint's return to normal size).
        RunSeconds(1.2);
        window = LowerWindow();
        box = LowerBox(c.slot);
        Rect inside{std::max(box.x, window.x), std::max(box.y, window.y), 0, 0};
        inside.width = std::min(box.XMax(), window.XMax()) - inside.x;
        inside.height = std::min(box.YMax(), window.YMax()) - inside.y;
        ASSERT_GT(inside.width, 0);
        ASSERT_GT(inside.height, 0);
        touches.Tap(camera.WorldToScreen(inside.Center()));
        EXPECT_TRUE(manager->diff_found[static_cast<size_t>(c.slot)]);
    }
}

TEST_F(GameScreenTest, TheMissMarkIsDrawnOverThePictureWhereThePlayerMissed) {
    StartLevel();
    Vec2 spot = touches.PicturePoint(*manager, {300, -700}, true);
    const Color before = PixelAt(Screenshot(), spot);
    touches.Tap(spot);
    ASSERT_EQ(manager->current_mistakes_made, 1);
    Color drawn = PixelAt(Screenshot(), spot);
    EXPECT_GT(drawn.r, 200) << "the red miss mark";
    EXPECT_LT(drawn.g, 80);
    EXPECT_NE(drawn, before);
    RunSeconds(1.0);
    EXPECT_EQ(PixelAt(Screenshot(), spot), before) << "the mark removes itself";
}

// The magnifier button shows its art in both states: after a press and after a pinch it shows
// the "return to normal size" picture, never a blank square.
TEST_F(GameScreenTest, TheMagnifierButtonShowsItsPicturesWhenMagnified) {
    for (bool pinch : {false, true}) {
        SCOPED_TRACE(pinch ? "pinch" : "button");
        ASSERT_NO_FATAL_FAILURE(UseBuiltArt());
        StartLevel();
        Rect button = ScreenRectOf("ZoomButton");
        Rect inner{button.x + 4, button.y + 4, button.width - 8, button.height - 8};
        const Texture normal = Screenshot();
        ASSERT_GT(ColoursIn(normal, inner), 1u);
        if (pinch) {
            Vec2 centre = touches.PicturePoint(*manager, {0, -500}, false);
            Input &input = Input::Of(engine);
            input.InjectTouchDown(0, centre.x - 50, centre.y);
            input.InjectTouchDown(1, centre.x + 50, centre.y);
            RunFrames(1);
            input.InjectTouchMove(1, centre.x + 150, centre.y);
            RunFrames(1);
            input.InjectTouchUp(0, centre.x - 50, centre.y);
            input.InjectTouchUp(1, centre.x + 150, centre.y);
            RunFrames(2);
        } else {
            ZoomIn();
        }
        ASSERT_TRUE(manager->isunder_zoom);
        const Texture magnified = Screenshot();
        EXPECT_GT(ColoursIn(magnified, inner), 1u) << "not a blank square";
        const Color white{255, 255, 255, 255};
        EXPECT_NE(PixelAt(magnified, inner.Center()), white);
        bool changed = false;
        for (float dx = 0; dx < inner.width && !changed; dx += 2) {
            for (float dy = 0; dy < inner.height && !changed; dy += 2) {
                Vec2 p{inner.x + dx, inner.y + dy};
                changed = PixelAt(normal, p) != PixelAt(magnified, p);
            }
        }
        EXPECT_TRUE(changed) << "the button shows the other picture";
    }
}

// A hint shows on both pictures of one unfound difference, at its box centre: also when it was
// pressed before the regions were built, and never on a difference already found.
TEST_F(GameScreenTest, AHintRingsOneUnfoundDifferenceOnBothPicturesAtItsBox) {
    auto expect_pair_on = [&](int slot) {
        std::vector<SceneObject *> effects = HintEffects();
        ASSERT_EQ(effects.size(), 2u);
        SceneObject *lower = manager->diffSpriteDowns.at(static_cast<size_t>(slot))->Owner();
        SceneObject *upper = manager->diffSpriteUPs.at(static_cast<size_t>(slot))->Owner();
        bool on_lower = false;
        bool on_upper = false;
        for (SceneObject *effect : effects) {
            SceneObject *region = effect->Parent();
            on_lower |= region == lower;
            on_upper |= region == upper;
            Vec2 centre = region->GetComponent<BoxShape2D>()->WorldRect().Center();
            EXPECT_NEAR(effect->WorldPosition().x, centre.x, 0.01);
            EXPECT_NEAR(effect->WorldPosition().y, centre.y, 0.01);
        }
        EXPECT_TRUE(on_lower);
        EXPECT_TRUE(on_upper);
    };
    auto hinted_slot = [&]() {
        SceneObject *region = HintEffects().at(0)->Parent();
        for (int slot = 0; slot < 5; ++slot) {
            if (manager->diffSpriteDowns.at(static_cast<size_t>(slot))->Owner() == region ||
                manager->diffSpriteUPs.at(static_cast<size_t>(slot))->Owner() == region) {
                return slot;
            }
        }
        return -1;
    };

    // Pressed in the first frames of the level, before the regions exist.
    ChooseLevel(SquaresLevel());
    LoadGameScene();
    manager = Manager();
    ASSERT_TRUE(touches.Click("HintButton"));
    ASSERT_FALSE(manager->start_update) << "pressed while the regions are being prepared";
    RunSeconds(0.6);
    EXPECT_EQ(manager->current_hint_use, 1);
    expect_pair_on(hinted_slot());

    // With four differences found, every hint rings the fifth.
    RunSeconds(2);
    ASSERT_TRUE(HintEffects().empty());
    for (int slot : {0, 1, 3, 4}) {
        touches.Tap(touches.DiffPoint(*manager, slot, false));
    }
    ASSERT_EQ(manager->diffrences, 1);
    for (int press = 0; press < 4; ++press) {
        ASSERT_TRUE(touches.Click("HintButton"));
        RunSeconds(0.3);
        expect_pair_on(2);
        RunSeconds(2);
    }
}

// A hint pressed just before the pause spawns its rings while the game screen is hidden; they
// still remove themselves when their animation ends.
TEST_F(GameScreenTest, HintRingsGoAwayAlsoWhenThePauseCameFirst) {
    StartLevel();
    ASSERT_TRUE(touches.Click("HintButton"));
    ASSERT_TRUE(touches.Click("PauseButton"));
    ASSERT_TRUE(HintEffects().empty()) << "the pause came before the rings";
    RunSeconds(0.2);
    EXPECT_EQ(HintEffects().size(), 2u);
    RunSeconds(3);
    touches.Tap(BareSpot()); // resume
    RunSeconds(0.5);
    ASSERT_TRUE(manager->playerController->isingame);
    EXPECT_TRUE(HintEffects().empty());
}

TEST_F(GameScreenTest, TheStatusLineShowsForTwoSeconds) {
    struct Case {
        const char *strip;
        const char *text;
    };
    for (const Case &c : {Case{"FoundStrip", "Differences found 0 of 5"},
                          Case{"LivesStrip", "Current lives 3 of 3"}}) {
        SCOPED_TRACE(c.strip);
        StartLevel();
        UITextManager *status = manager->Owner()->GetComponent<UITextManager>();
        ASSERT_TRUE(touches.Click(c.strip));
        EXPECT_TRUE(status->TextHolder->IsActiveSelf());
        EXPECT_EQ(status->textMeshPro->text, c.text);
        RunSeconds(1.8);
        EXPECT_TRUE(status->TextHolder->IsActiveSelf());
        RunSeconds(0.2);
        EXPECT_FALSE(status->TextHolder->IsActiveSelf());
        EXPECT_EQ(manager->current_mistakes_made, 0) << "a press on a strip is no miss";
    }
}

TEST_F(GameScreenTest, PauseReportsTheLevelAndTheWholeSecondsOfTheClock) {
    StartLevel();
    RunSeconds(2.5 - engine.GetClock().Time());
    FireBaseParameters::level_name_CONST = "stale";
    FireBaseParameters::level_pause_time_CONST = -1;
    RecordEvents();
    ASSERT_TRUE(touches.Click("PauseButton"));
    EXPECT_EQ(FireBaseParameters::level_name_CONST, "7");
    EXPECT_EQ(FireBaseParameters::level_pause_time_CONST, 2);
    EXPECT_EQ(CountRaised("OnLevel_Screen_Pause_Visit"), 1);
}

TEST_F(GameScreenTest, TheSavedFileCountsTheMagnifierUses) {
    StartLevel();
    ZoomIn();
    ASSERT_TRUE(touches.Click("ZoomButton")); // back to normal size: a second use
    RunSeconds(0.5);
    FindAll();
    EXPECT_EQ(Saved()["current_magglass"], 2);
}

// Lifetime counts stored at the 32-bit edge stop there when the level adds to them.
TEST_F(GameScreenTest, StoredCountsAtThe32BitEdgeStopThere) {
    PreferenceStore::Shared().SetInt("LevelPlayed", INT32_MAX);
    PreferenceStore::Shared().SetInt("GoldMedal", INT32_MAX);
    StartLevel();
    FindAll();
    EXPECT_EQ(PreferenceStore::Shared().GetInt("LevelPlayed", 0), INT32_MAX);
    EXPECT_EQ(PreferenceStore::Shared().GetInt("GoldMedal", 0), INT32_MAX);
}

} // namespace
