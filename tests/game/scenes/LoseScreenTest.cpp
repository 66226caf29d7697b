// The lose screen as the player meets it after the third miss: it says what happened, shows its
// three choices labelled, side by side on its panel without overlapping, and its replay choice,
// pressed through the hit test, starts the level afresh.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/play/GameManager.h"
#include "tests/support/game/GameSceneFixture.h"
#include "tests/support/game/GameSceneTouches.h"

#include <gtest/gtest.h>

namespace {

class LoseScreenTest : public GameSceneTest {
protected:
    // Opens the squares level and misses three times, until the lose screen is up.
    void LoseByThreeMisses(GameSceneTouches &touches) {
        ChooseLevel(SquaresLevel());
        LoadGameScene();
        RunUntilJudging();
        for (int miss = 0; miss < 3; ++miss) {
            touches.Tap(touches.PicturePoint(*Manager(), {0, -100}, false));
        }
        RunSeconds(0.6);
        ASSERT_TRUE(Manager()->isplayer_lost);
    }
    ::Rect ScreenRectOf(const std::string &name) {
        SceneObject *object = engine.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<RectTransform>()->ScreenRect() : ::Rect{};
    }
    std::string TextOf(const std::string &name) {
        SceneObject *object = engine.Find(name);
        if (object && !object->GetComponent<Text>()) {
            object = object->FindChild("Text"); // a button's label
        }
        Text *text = object ? object->GetComponent<Text>() : nullptr;
        return text && object->IsActiveInHierarchy() ? text->text : "";
    }
    static bool Contains(const ::Rect &outer, const ::Rect &inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.XMax() <= outer.XMax() &&
               inner.YMax() <= outer.YMax();
    }
    static bool Overlap(const ::Rect &a, const ::Rect &b) {
        return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
    }
};

TEST_F(LoseScreenTest, SaysWhatHappenedAndOffersThreeLabelledChoices) {
    GameSceneTouches touches(engine);
    ASSERT_NO_FATAL_FAILURE(LoseByThreeMisses(touches));

    EXPECT_EQ(TextOf("LoseTitle"), "Out of lives");
    EXPECT_NE(TextOf("LoseMessage").find("lives"), std::string::npos);
    const char *choices[][2] = {{"ResetButton", "Try again"},
                                {"FaildNextButton", "Next level"},
                                {"FaildBackButton", "Menu"}};
    ::Rect panel = ScreenRectOf("LosePanel");
    std::vector<::Rect> placed;
    for (const auto &[name, label] : choices) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TextOf(name), label);
        ::Rect r = ScreenRectOf(name);
        EXPECT_TRUE(Contains(panel, r)) << "on the panel";
        for (const ::Rect &other : placed) {
            EXPECT_FALSE(Overlap(r, other));
        }
        placed.push_back(r);
    }

    ASSERT_TRUE(touches.Click("ResetButton"));
    ASSERT_TRUE(engine.RunUntil(
        [&] { return Manager() && Manager()->start_update && !Manager()->isplayer_lost; }, 600));
    EXPECT_EQ(Manager()->current_mistakes_made, 0);
    EXPECT_EQ(Manager()->currentPlayer_hp, Manager()->max_hp);
}

// The panel's art is decoded only when the screen first opens, and is then drawn: its border and
// shadow at the left edge, where the plain placeholder would be one colour.
TEST_F(LoseScreenTest, ThePanelShowsItsArtWhenTheScreenOpens) {
    ASSERT_NO_FATAL_FAILURE(UseBuiltArt());
    GameSceneTouches touches(engine);
    ASSERT_NO_FATAL_FAILURE(LoseByThreeMisses(touches));
    ::Rect panel = ScreenRectOf("LosePanel");
    ::Rect left_edge{panel.x, panel.y + panel.height / 4, panel.width / 20, panel.height / 2};
    EXPECT_GT(ColoursIn(Screenshot(), left_edge), 2u);
}

} // namespace
