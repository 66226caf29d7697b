// Level records that do not carry what the five region pairs need (fewer than five differences,
// a difference with fewer than three points, no level at all) still give a working game scene:
// the regions without data stay empty and untappable, and no hint is offered on them.
#include "engine/physics/BoxShape2D.h"
#include "game/core/GameManagerData.h"
#include "game/play/DiffManager.h"
#include "game/play/DrawDiffSpriteDown.h"
#include "game/play/DrawDiffSpriteUP.h"
#include "game/play/GameManager.h"
#include "tests/support/game/GameSceneFixture.h"

#include <gtest/gtest.h>

namespace {

class ShortLevelRecordTest : public GameSceneTest {};

TEST_F(ShortLevelRecordTest, RegionsWithoutUsableDataStayEmpty) {
    auto level = SquaresLevel(7, 3);     // three differences only
    level->DiffsArray[1].Dots.resize(2); // and one of them is a line
    ChooseLevel(level);
    LoadGameScene();
    RunUntilJudging();
    GameManager &gm = *Manager();
    ASSERT_EQ(gm.diffSpriteDowns.size(), 5u);
    ASSERT_EQ(gm.diffSpriteUPs.size(), 5u);

    for (size_t i = 0; i < gm.diffSpriteDowns.size(); ++i) {
        bool usable = i == 0 || i == 2;
        EXPECT_EQ(gm.RegionHasData(i), usable) << "region " << i;
        auto *down = gm.diffSpriteDowns[i].Get();
        auto *up = gm.diffSpriteUPs[i].Get();
        ASSERT_NE(down, nullptr);
        ASSERT_NE(up, nullptr);
        // Sized from the record: exactly its points, none for a missing difference.
        size_t points = i < level->DiffsArray.size() ? level->DiffsArray[i].Dots.size() : 0;
        EXPECT_EQ(down->vertices2d.size(), points);
        EXPECT_EQ(up->vertices2d.size(), points);
        EXPECT_EQ(down->Owner()->GetComponent<BoxShape2D>() != nullptr, usable) << i;
        EXPECT_EQ(up->Owner()->GetComponent<BoxShape2D>() != nullptr, usable) << i;
    }
    // The level counts the differences it has.
    EXPECT_EQ(gm.diffrences, 3);

    // Hints only ever point at regions that can be found.
    for (int press = 0; press < 3; ++press) {
        gm.HintHandle();
        for (const auto &candidate : gm.temp) {
            ASSERT_TRUE(candidate);
            EXPECT_TRUE(candidate->index == 0 || candidate->index == 2);
        }
        RunSeconds(0.4);
    }
    for (int i = 0; i < 3; ++i) {
        gm.FindDiffrence();
    }
    RunFrames(1);
    EXPECT_TRUE(gm.isplayer_Win);
}

TEST_F(ShortLevelRecordTest, ALevelWithExtraPointsKeepsEveryOne) {
    auto level = SquaresLevel(7, 5, 9);
    ChooseLevel(level);
    LoadGameScene();
    RunUntilJudging();
    GameManager &gm = *Manager();
    ASSERT_EQ(gm.diffSpriteDowns.size(), 5u);
    for (size_t i = 0; i < gm.diffSpriteDowns.size(); ++i) {
        ASSERT_TRUE(gm.diffSpriteDowns[i]);
        const auto &points = gm.diffSpriteDowns[i]->vertices2d;
        ASSERT_EQ(points.size(), 9u);
        const auto &dots = level->DiffsArray[i].Dots;
        for (size_t k = 0; k < points.size(); ++k) {
            EXPECT_EQ(points[k],
                      (Vec2{static_cast<float>(dots[k].X), static_cast<float>(dots[k].Y)}));
        }
        EXPECT_EQ(gm.diffSpriteUPs[i]->vertices2d, points);
    }
}

TEST_F(ShortLevelRecordTest, NoChosenLevelStillBuildsAndRunsTheScene) {
    GameManagerData::levelInfo.reset();
    LoadGameScene();
    RunUntilJudging();
    GameManager &gm = *Manager();
    for (size_t i = 0; i < gm.diffSpriteDowns.size(); ++i) {
        EXPECT_FALSE(gm.RegionHasData(i));
    }
    gm.HintHandle();
    RunSeconds(1.0);
    EXPECT_TRUE(gm.canuse_hint);
}

} // namespace
