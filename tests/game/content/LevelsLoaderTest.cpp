// The level loader in a headless engine against a real content server: what is listed, in
// which order, and when the list counts as ready.
#include "game/content/LevelsLoader.h"
#include "engine/io/AtomicFile.h"
#include "engine/net/HttpClient.h"
#include "game/content/LevelsResourceDownloader.h"
#include "game/content/TimeUpdater.h"
#include "game/core/GameManagerData.h"
#include "game/core/ProjectConsts.h"
#include "game/menu/LevelIndex.h"
#include "game/menu/LevelsTabManager.h"
#include "game/menu/TabsHandler.h"
#include "tests/support/game/ContentFixtures.h"
#include "tests/support/game/ContentWorld.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using content_fixtures::Catalogue;
using ::testing::ElementsAreArray;

class LevelsLoaderTest : public ContentWorld {
protected:
    LevelsLoaderTest() { RecordEvents(); }

    LevelsLoader *StartLoader() {
        grid = MakeGrid();
        SceneObject *object = engine.CreateObject("LevelsLoader");
        return object->AddComponent<LevelsLoader>();
    }

    std::vector<int> ListedIds(const LevelsLoader &loader) {
        std::vector<int> ids;
        for (const auto &level : loader.Levels) {
            ids.push_back(level->Id);
        }
        return ids;
    }

    LevelPreviewDisplayer *grid = nullptr;
};

// Whenever no catalogue text comes at all, only the built-in levels are listed, and the list is
// still marked ready with the levels-remaining event half a second later, as after an empty
// catalogue (the tabs and the label would otherwise stay dead for the whole run); no stamp is
// written, so the next start fetches again.
TEST_F(LevelsLoaderTest, NoCatalogueTextListsOnlyBuiltInLevelsAndStillMarksTheListReady) {
    struct Case {
        const char *what;
        std::function<void()> arrange;
        bool stamp_written_before;
    };
    const Case cases[] = {
        {"no network at the first start",
         [] { ProjectConsts::BackendServerURL = "http://127.0.0.1:1"; }, false},
        {"a first body that is no catalogue",
         [this] {
             server.AddFile(CATALOGUE_PATH, "<html><body>Log in to the Wi-Fi</body></html>",
                            "text/html");
         },
         false},
        {"a recent stamp without levels.json",
         [this] {
             AtomicFile::Write(data / "lastUpdate.txt",
                               TimeUpdater::Format(TimeUpdater::CurrentLocalTime()));
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh start: a new loader and grid, nothing stored.
        if (LevelsLoader *old = LevelsLoader::levelsLoader_instance.Get()) {
            engine.DestroyImmediate(old->Owner());
            engine.DestroyImmediate(grid->Owner()->Parent());
            LevelsLoader::levelsLoader_instance.Reset();
        }
        std::filesystem::remove(data / "lastUpdate.txt");
        GameManagerData::tabs_rdy = false;
        ProjectConsts::BackendServerURL = server.Url("");
        WriteBuiltInLevels({1, 2});
        c.arrange();
        int raised_before = CountRaised("OnUpdateLevelsRemain");

        LevelsLoader *loader = StartLoader();
        RunFrames(1);
        // The built-in levels are listed within the first frame.
        EXPECT_THAT(ListedIds(*loader), ElementsAreArray({1, 2}));
        EXPECT_EQ(GameManagerData::Levels_Count, 2);
        ASSERT_TRUE(RunFramesUntil([] { return GameManagerData::tabs_rdy; }));
        EXPECT_THAT(ListedIds(*loader), ElementsAreArray({1, 2}));
        EXPECT_EQ(CountRaised("OnUpdateLevelsRemain"), raised_before);
        RunSeconds(0.4);
        EXPECT_EQ(CountRaised("OnUpdateLevelsRemain"), raised_before);
        RunSeconds(0.2);
        EXPECT_EQ(CountRaised("OnUpdateLevelsRemain"), raised_before + 1);
        EXPECT_EQ(std::filesystem::exists(data / "lastUpdate.txt"), c.stamp_written_before);
    }
}

TEST_F(LevelsLoaderTest, UnreachablePicturesLeaveOneLevelOutAndTheRestFollowInOrder) {
    WriteBuiltInLevels({1, 2});
    std::vector<std::string> objects;
    std::vector<int> expected = {1, 2};
    for (int id = 101; id <= 130; ++id) {
        objects.push_back(ServeLevel(id));
        if (id != 112) {
            expected.push_back(id);
        }
    }
    // The 12th level's lower picture cannot be had.
    server.AddStatus("/levels/112/lower.jpg", 404);
    ServeCatalogue(Catalogue(objects));

    LevelsLoader *loader = StartLoader();
    ASSERT_TRUE(RunFramesUntil([] { return GameManagerData::tabs_rdy; }));
    EXPECT_THAT(ListedIds(*loader), ElementsAreArray(expected));
    EXPECT_EQ(GameManagerData::Levels_Count, 31);
    ASSERT_EQ(grid->levels.size(), 31u);
    // The 13th catalogue level follows the 11th directly: cells 13 and 14 (indices 12 and 13).
    EXPECT_EQ(grid->levels[12]->GetComponent<LevelIndex>()->level_id, "111");
    LevelIndex *cell = grid->levels[13]->GetComponent<LevelIndex>();
    EXPECT_EQ(cell->level_id, "113");
    EXPECT_EQ(cell->index, 13);
    EXPECT_EQ(cell->level_numbers, 14);
}

TEST_F(LevelsLoaderTest, EmptyCatalogueMarksTheListReadyAndRaisesRemainHalfASecondLater) {
    WriteBuiltInLevels({1});
    ServeCatalogue("[]");
    LevelsLoader *loader = StartLoader();
    ASSERT_TRUE(RunFramesUntil([] { return GameManagerData::tabs_rdy; }));
    EXPECT_THAT(ListedIds(*loader), ElementsAreArray({1}));
    EXPECT_EQ(CountRaised("OnUpdateLevelsRemain"), 0);
    RunSeconds(0.4);
    EXPECT_EQ(CountRaised("OnUpdateLevelsRemain"), 0);
    RunSeconds(0.2);
    EXPECT_EQ(CountRaised("OnUpdateLevelsRemain"), 1);
}

TEST_F(LevelsLoaderTest, CatalogueThatFailsTheReadingStillMarksTheListReady) {
    WriteBuiltInLevels({1});
    // Valid when stored long ago by a version that did not check; unreadable now.
    AtomicFile::Write(data / "levels.json", "[{\"id\": 1}]");
    AtomicFile::Write(data / "lastUpdate.txt",
                      TimeUpdater::Format(TimeUpdater::CurrentLocalTime()));
    LevelsLoader *loader = StartLoader();
    ASSERT_TRUE(RunFramesUntil([] { return GameManagerData::tabs_rdy; }));
    EXPECT_THAT(ListedIds(*loader), ElementsAreArray({1}));
    EXPECT_EQ(server.RequestCount(CATALOGUE_PATH), 0);
}

TEST_F(LevelsLoaderTest, LevelsThatCannotBePlayedAreNotListed) {
    // Built-in level 2 has four differences; downloaded level 202 has outlines of two points.
    WriteBuiltInLevels({1, 2, 3}, {2});
    ServeCatalogue(Catalogue({ServeLevel(201), ServeLevel(202, 2), ServeLevel(203)}));

    LevelsLoader *loader = StartLoader();
    ASSERT_TRUE(RunFramesUntil([] { return GameManagerData::tabs_rdy; }));
    EXPECT_THAT(ListedIds(*loader), ElementsAreArray({1, 3, 201, 203}));
    EXPECT_EQ(server.RequestCount("/levels/202/upper.png"), 0);
    EXPECT_EQ(grid->levels.back()->GetComponent<LevelIndex>()->level_numbers, 4);
}

TEST_F(LevelsLoaderTest, RepeatedIdsAndOverlongOutlinesAreNotListedNorFetched) {
    WriteBuiltInLevels({1, 2});
    content_fixtures::LevelUrls elsewhere{
        server.Url("/dup/upper.png"), server.Url("/dup/lower.jpg"), server.Url("/dup/preview.jpg")};
    ServeCatalogue(Catalogue({ServeLevel(201), content_fixtures::LevelJson(1, elsewhere),
                              ServeLevel(202, 10000), ServeLevel(203),
                              content_fixtures::LevelJson(201, elsewhere), ServeLevel(204)}));

    LevelsLoader *loader = StartLoader();
    ASSERT_TRUE(RunFramesUntil([] { return GameManagerData::tabs_rdy; }));
    EXPECT_THAT(ListedIds(*loader), ElementsAreArray({1, 2, 201, 203, 204}));
    EXPECT_EQ(server.RequestCount("/dup/upper.png") + server.RequestCount("/dup/preview.jpg"), 0);
    EXPECT_EQ(server.RequestCount("/levels/202/upper.png"), 0);
    // The first of a repeated id keeps its place and number.
    ASSERT_EQ(grid->levels.size(), 5u);
    EXPECT_EQ(grid->levels[2]->GetComponent<LevelIndex>()->level_id, "201");
    EXPECT_EQ(grid->levels[2]->GetComponent<LevelIndex>()->level_numbers, 3);
    EXPECT_EQ(grid->levels.back()->GetComponent<LevelIndex>()->level_numbers, 5);
}

TEST_F(LevelsLoaderTest, ATricklingPictureIsCutAtItsBoundAndTheNextLevelsAreListed) {
    LevelsResourceDownloader::PICTURE_TRANSFER_SECONDS = 1;
    WriteBuiltInLevels({1});
    std::vector<std::string> objects = {ServeLevel(401), ServeLevel(402), ServeLevel(403),
                                        ServeLevel(404)};
    // Ten bytes a second: never a stall, only the total time bound ends it.
    server.AddTrickle("/levels/402/upper.png", 100000, std::chrono::milliseconds(100));
    ServeCatalogue(Catalogue(objects));

    LevelsLoader *loader = StartLoader();
    ASSERT_TRUE(RunFramesUntil([] { return GameManagerData::tabs_rdy; }));
    EXPECT_THAT(ListedIds(*loader), ElementsAreArray({1, 401, 403, 404}));
    EXPECT_FALSE(fs::exists(data / "Levels/402/upper_image.png"));
}

TEST_F(LevelsLoaderTest, SecondStartWithEverythingCachedMakesNoRequest) {
    WriteBuiltInLevels({1});
    ServeCatalogue(Catalogue({ServeLevel(301), ServeLevel(302)}));
    LevelsLoader *first = StartLoader();
    ASSERT_TRUE(RunFramesUntil([] { return GameManagerData::tabs_rdy; }));
    ASSERT_THAT(ListedIds(*first), ElementsAreArray({1, 301, 302}));
    int requests =
        server.RequestCount(CATALOGUE_PATH) + server.RequestCount("/levels/301/upper.png");
    ASSERT_EQ(requests, 2);

    // The next app start: a new loader and grid, and the server gone.
    engine.DestroyImmediate(first->Owner());
    engine.DestroyImmediate(grid->Owner()->Parent());
    LevelsLoader::levelsLoader_instance.Reset();
    GameManagerData::tabs_rdy = false;
    ProjectConsts::BackendServerURL = "http://127.0.0.1:1";
    LevelsLoader *second = StartLoader();
    ASSERT_TRUE(RunFramesUntil([] { return GameManagerData::tabs_rdy; }));
    EXPECT_THAT(ListedIds(*second), ElementsAreArray({1, 301, 302}));
    EXPECT_EQ(server.RequestCount(CATALOGUE_PATH) + server.RequestCount("/levels/301/upper.png"),
              2);
}

TEST_F(LevelsLoaderTest, AWarmStartListsCachedLevelsInOneFrameAndKeepsTheOrderAroundOthers) {
    WriteBuiltInLevels({1});
    std::vector<std::string> objects;
    for (int id = 401; id <= 410; ++id) {
        objects.push_back(ServeLevel(id));
    }
    ServeCatalogue(Catalogue(objects));
    LevelsLoader *first = StartLoader();
    ASSERT_TRUE(RunFramesUntil([] { return GameManagerData::tabs_rdy; }));
    ASSERT_EQ(first->Levels.size(), 11u);

    // The next start: everything cached, but 405's lower picture was cleaned away (it is fetched
    // again) and 408's preview is gone and can no longer be had (the level is left out).
    std::filesystem::remove(data / "Levels/405/lower_image.jpg");
    std::filesystem::remove(data / "Levels/408/preview_image.jpg");
    server.AddStatus("/levels/408/preview.jpg", 404);
    engine.DestroyImmediate(first->Owner());
    engine.DestroyImmediate(grid->Owner()->Parent());
    LevelsLoader::levelsLoader_instance.Reset();
    GameManagerData::tabs_rdy = false;
    auto *tabs = engine.CreateObject("LevelsTabs")->AddComponent<LevelsTabManager>();
    LevelsLoader *second = StartLoader();
    tabs->content = grid->Owner()->Self();
    // The cached levels before the first one that needs a transfer come in one frame, and the
    // tabs (which the levels-remaining count reads) hold every listed cell.
    ASSERT_TRUE(RunFramesUntil([&] { return second->Levels.size() > 1; }));
    EXPECT_THAT(ListedIds(*second), ElementsAreArray({1, 401, 402, 403, 404}));
    EXPECT_EQ(TabsHandler::GetLevelRemaines(), "5");

    ASSERT_TRUE(RunFramesUntil([] { return GameManagerData::tabs_rdy; }));
    EXPECT_THAT(ListedIds(*second),
                ElementsAreArray({1, 401, 402, 403, 404, 405, 406, 407, 409, 410}));
    EXPECT_EQ(TabsHandler::GetLevelRemaines(), "10");
    EXPECT_EQ(server.RequestCount("/levels/405/lower.jpg"), 2);
    EXPECT_EQ(grid->levels.back()->GetComponent<LevelIndex>()->level_numbers, 10);
}

TEST_F(LevelsLoaderTest, ALaterLoaderDestroysItselfAndTheFirstSurvives) {
    WriteBuiltInLevels({1});
    ServeCatalogue("[]");
    LevelsLoader *first = StartLoader();
    Ref<SceneObject> duplicate = engine.CreateObject("LevelsLoader (2)")->Self();
    duplicate->AddComponent<LevelsLoader>();
    ASSERT_TRUE(RunFramesUntil([] { return GameManagerData::tabs_rdy; }));
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(LevelsLoader::levelsLoader_instance.Get(), first);
    EXPECT_EQ(grid->levels.size(), 1u);
}

} // namespace
