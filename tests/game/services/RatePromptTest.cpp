// The rate prompt through the real game scene: when it opens (the remote thresholds against the
// level-start count), its answers with their events, keys and panels, and that the game's taps
// and the ads wait while it is open and come back on every closing path, including the prompt
// going away with its scene.
#include "engine/device/Device.h"
#include "engine/device/HeadlessUrlOpener.h"
#include "game/core/FireBaseParameters.h"
#include "game/scenes/RatePromptPanel.h"
#include "game/services/ExternalRate.h"
#include "game/services/InternalRate.h"
#include "tests/game/services/ServiceSceneTest.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Plays whole levels by taps against chosen remote thresholds, then answers the prompt by taps
// too. StartPlayer sets the stored start count, each StartLevel adds one, and WinLevel or
// LoseLevel ends the level, which is when the prompt is checked; some tests raise hub->RateUsInit
// themselves to get that check in mid-level. Thresholds must therefore be set before the level end
// or the RateUsInit call they are meant for. Results are read from the raised events, the stored
// keys, the drawn pixels and GameManagerData::RateUsActive, which has to be false again whenever
// the prompt is gone.
class RatePromptTest : public ServiceSceneTest {
protected:
    // The events of the rate prompt raised since RecordEvents (from the `from`-th event on).
    Events PromptEvents(size_t from = 0) {
        Events prompt;
        // `from` is an index into the whole recording, not into the filtered list, so callers take
        // it from RaisedEvents().size() before the step they want to look at.
        for (size_t i = from; i < RaisedEvents().size(); ++i) {
            const std::string &name = RaisedEvents()[i];
            // rfind with position 0 matches only at the start of the name, so this is a prefix
            // test.
            if (name.rfind("OnRateUs_Pop_", 0) == 0) {
                prompt.push_back(name);
            }
        }
        return prompt;
    }
    bool Stored(const char *key) { return StoredHas(key); }
};

TEST_F(RatePromptTest, FirstTimeShowOpensAtTheResultScreenOfThatLevelStartAndNotAgainOnBack) {
    GameManagerData::RateUsFirstTimeShow = 5;
    // Three starts are already stored, so the two StartLevel calls below count 4 and 5, and only
    // the second reaches the threshold of 5.
    StartPlayer(3);
    // The fourth start's end opens nothing.
    StartLevel();
    WinLevel();
    EXPECT_FALSE(PromptOpen());
    EXPECT_FALSE(GameManagerData::RateUsActive);
    // The fifth start: the prompt opens on the loss screen, above it.
    StartLevel();
    LoseLevel();
    ASSERT_EQ(Player().level_completed, 5);
    ASSERT_TRUE(PromptOpen());
    EXPECT_TRUE(GameManagerData::RateUsActive);
    EXPECT_TRUE(Shown("InternalRate"));
    EXPECT_FALSE(Shown("ExternalRate"));
    EXPECT_TRUE(IsGold(PixelAtCentreOf("Star1"))) << "five lit stars at start";

    RecordEvents();
    TapButton("RateCloseButton");
    EXPECT_FALSE(PromptOpen());
    EXPECT_FALSE(GameManagerData::RateUsActive);
    // The recording began with the prompt already open, yet OnRateUs_Pop_Shown is expected in it:
    // that event goes out with the player's answer, not with the opening.
    EXPECT_EQ(PromptEvents(), (Events{"OnRateUs_Pop_Shown", "OnRateUs_Pop_Closed"}));
    // Closing records the start count at which it happened, both in the store and in the running
    // PlayerStats, so that the close threshold can count on from 5.
    EXPECT_EQ(StoredInt(PlayerStats::LOW_RATE_KEY), 5);
    EXPECT_EQ(Player().Low_rate_level, 5);

    // The back button raises the prompt's check again: this manager opened it already.
    TapButton("FaildBackButton");
    EXPECT_FALSE(PromptOpen());
    EXPECT_FALSE(GameManagerData::RateUsActive);
    EXPECT_TRUE(RunUntilScene(MENU_SCENE_INDEX));
}

TEST_F(RatePromptTest, ThreeStarsAreThankedForThreeSecondsAndNeverAskedAgain) {
    GameManagerData::RateUsFirstTimeShow = 1;
    GameManagerData::RateUsFillStarAtStart = 1;
    StartPlayer(0);
    StartLevel();
    WinLevel();
    ASSERT_TRUE(PromptOpen());
    EXPECT_FALSE(IsGold(PixelAtCentreOf("Star1"))) << "no lit star at start";
    RecordEvents();
    TapButton("Star3");
    EXPECT_TRUE(IsGold(PixelAtCentreOf("Star3")));
    EXPECT_FALSE(IsGold(PixelAtCentreOf("Star4")));
    TapButton("RateButton");
    EXPECT_EQ(PromptEvents(), (Events{"OnRateUs_Pop_Shown", "OnRateUs_Pop_3_Star"}));
    // The prompt sets this flag before it raises a star event. The FirebaseEvents listener would
    // clear it, but this test creates none, so it is still set.
    EXPECT_TRUE(FireBaseParameters::Rate_Us_Star_CONST);
    EXPECT_TRUE(Shown("ThankYouText"));
    EXPECT_FALSE(Shown("RateButton"));
    EXPECT_TRUE(Stored(PlayerStats::DONT_KEY));

    // The two runs add up to AUTO_CLOSE_SECONDS plus 0.1, so the panel is checked once 0.2 s
    // before its time is up and once just after.
    RunSeconds(InternalRate::AUTO_CLOSE_SECONDS - 0.2);
    EXPECT_TRUE(Shown("ThankYouText"));
    EXPECT_TRUE(GameManagerData::RateUsActive);
    RunSeconds(0.3);
    EXPECT_FALSE(PromptOpen());
    EXPECT_FALSE(GameManagerData::RateUsActive);

    // Every later check removes the manager with its prompt.
    Player().low_rate_init = true;
    hub->RateUsInit();
    // The removal needs a frame to take effect before the canvas can be looked for.
    RunFrames(1);
    EXPECT_FALSE(PromptOpen());
    EXPECT_FALSE(Shown("RateUsCanvas"));
    EXPECT_FALSE(GameManagerData::RateUsActive);
}

TEST_F(RatePromptTest, FiveStarsLeadToTheStoreStageAndSureOpensTheStorePage) {
    GameManagerData::RateUsFirstTimeShow = 1;
    GameManagerData::RateUsFillStarAtStart = 1;
    StartPlayer(0, 0, 0);
    StartLevel();
    WinLevel();
    RecordEvents();
    TapButton("Star5");
    TapButton("RateButton");
    // Five stars raise the External event as the store stage opens, before the star event itself;
    // the three-star answer raises no External event.
    EXPECT_EQ(PromptEvents(),
              (Events{"OnRateUs_Pop_Shown", "OnRateUs_Pop_External", "OnRateUs_Pop_5_Star"}));
    EXPECT_TRUE(PromptOpen());
    EXPECT_FALSE(Shown("InternalRate"));
    EXPECT_TRUE(Shown("StoreSureButton"));

    TapButton("StoreSureButton");
    // The cast relies on the test device being the headless one, whose opener records addresses
    // instead of opening them.
    auto &opener = static_cast<HeadlessUrlOpener &>(Device::Of(engine).GetUrlOpener());
    EXPECT_EQ(opener.LastUrl(), RATE_STORE_URL);
    EXPECT_EQ(CountRaised("OnRateUs_Pop_store"), 1);
    EXPECT_FALSE(PromptOpen());
    EXPECT_FALSE(GameManagerData::RateUsActive);
    EXPECT_EQ(StoredInt(PlayerStats::EXTERNAL_RATE_KEY), 0);
    // StartPlayer writes no rate key for a count of 0, so the set-up did not put this key there.
    EXPECT_TRUE(Stored(PlayerStats::LOW_RATE_KEY));
    EXPECT_FALSE(Stored(PlayerStats::DONT_KEY)) << "half a second later";
    RunSeconds(0.6);
    EXPECT_TRUE(Stored(PlayerStats::DONT_KEY));
}

TEST_F(RatePromptTest, LaterAtTwelveReturnsAtFifteen) {
    GameManagerData::RateUsFirstTimeShow = 12;
    GameManagerData::RateUsShowAfterLater = 3;
    // The level start below turns 11 into 12, which is the first-time threshold.
    StartPlayer(11);
    StartLevel();
    WinLevel();
    ASSERT_TRUE(PromptOpen());
    // Five stars are lit at start: the rate button alone leads on.
    TapButton("RateButton");
    TapButton("StoreLaterButton");
    EXPECT_FALSE(PromptOpen());
    EXPECT_FALSE(GameManagerData::RateUsActive);
    // Later stores the current count under the external key and leaves the low-rate count at 0.
    // With a later threshold of 3, the next opening is due at 12 + 3 = 15, so the loop expects
    // nothing at 13 and 14.
    EXPECT_EQ(StoredInt(PlayerStats::EXTERNAL_RATE_KEY), 12);
    EXPECT_EQ(StoredInt(PlayerStats::LOW_RATE_KEY), 0);
    EXPECT_EQ(Player().external_RateLevel, 12);

    for (int count : {13, 14, 15}) {
        SCOPED_TRACE(count);
        StartLevel();
        ASSERT_EQ(Player().level_completed, count);
        LoseLevel();
        EXPECT_EQ(PromptOpen(), count == 15);
    }
    // A new game scene brings a new prompt: it starts at the in-app stage again.
    EXPECT_TRUE(Shown("InternalRate"));
    TapButton("RateButton");
    TapButton("StoreCloseButton");
    EXPECT_FALSE(PromptOpen());
    EXPECT_FALSE(GameManagerData::RateUsActive);
    // Closing the store stage also records under the external key, now with 15, so it moves the
    // starting point of the next wait.
    EXPECT_EQ(StoredInt(PlayerStats::EXTERNAL_RATE_KEY), 15);
}

TEST_F(RatePromptTest, FillStarAtStartDecidesWhatTheRateButtonDoesAlone) {
    struct Case {
        double fill;
        bool lit;
        bool to_store;
    };
    StartPlayer(0);
    GameManagerData::RateUsFirstTimeShow = 1;
    RecordEvents();
    for (const Case &c : {Case{0, true, true}, Case{1, false, false}}) {
        SCOPED_TRACE(c.fill);
        GameManagerData::RateUsFillStarAtStart = c.fill;
        // The start count lives in the preference store and in the running PlayerStats. Both go
        // back to 0, so that the level start makes it 1 in each round and meets the first-time
        // threshold again.
        PreferenceStore::Shared().SetInt(PlayerStats::LEVEL_PROGRESS_KEY, 0);
        Player().level_completed = 0;
        StartLevel();
        WinLevel();
        ASSERT_TRUE(PromptOpen());
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(IsGold(PixelAtCentreOf("Star" + std::to_string(n))), c.lit) << n;
        }
        // Marks the end of the recording so far, so that the check below sees only what this press
        // of the rate button raises and not the events of the round before.
        size_t before = RaisedEvents().size();
        TapButton("RateButton");
        EXPECT_EQ(Shown("StoreSureButton"), c.to_store);
        EXPECT_EQ(Shown("InternalRate"), !c.to_store);
        EXPECT_EQ(PromptEvents(before).empty(), !c.to_store) << "no star, no rating";
        EXPECT_TRUE(GameManagerData::RateUsActive);
    }
}

TEST_F(RatePromptTest, PicturesTakeNoTapsWhileItIsOpenAndDoAgainAfterEveryWayOut) {
    struct Case {
        const char *name;
        std::vector<std::string> presses;
        double then_seconds;
    };
    const std::vector<Case> cases = {
        {"close", {"RateCloseButton"}, 0},
        {"never ask", {"DontAskButton"}, 0.6},
        {"three stars", {"Star3", "RateButton"}, 3.1},
        {"store later", {"RateButton", "StoreLaterButton"}, 0},
        {"store sure", {"RateButton", "StoreSureButton"}, 0},
        {"store close", {"RateButton", "StoreCloseButton"}, 0},
        {"store never ask", {"RateButton", "StoreDontAskButton"}, 0.6},
        {"gone with its scene", {}, 0},
    };
    GameManagerData::RateUsFirstTimeShow = 1;
    StartPlayer(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Answers of the previous case stay in the store, and a stored "never ask" would keep the
        // prompt from opening in the next one.
        for (const char *key : {PlayerStats::DONT_KEY, PlayerStats::LOW_RATE_KEY,
                                PlayerStats::EXTERNAL_RATE_KEY, PlayerStats::LEVEL_PROGRESS_KEY}) {
            PreferenceStore::Shared().DeleteKey(key);
        }
        Player().level_completed = 0;
        StartLevel();
        // The prompt opens in mid-level, as the level end would open it.
        hub->RateUsInit();
        ASSERT_TRUE(PromptOpen());
        Find(0);
        EXPECT_FALSE(Found(0)) << "a tap on the picture while the prompt is open";
        // The case without presses replaces the scene while the prompt is open. It calls
        // LoadGameScene, not StartLevel, so no further start is counted. The old GameManager goes
        // with its scene, so `manager` must be fetched again before Find(1) uses it.
        if (c.presses.empty()) {
            LoadGameScene();
            RunUntilJudging();
            manager = Manager();
        }
        for (const std::string &press : c.presses) {
            TapButton(press);
        }
        // The wait covers what a way out does late: 0.6 s for the "never ask" answers, which take
        // about half a second, and 3.1 s for the thank-you text to close by itself.
        RunSeconds(c.then_seconds);
        EXPECT_FALSE(PromptOpen());
        EXPECT_FALSE(GameManagerData::RateUsActive);
        Find(1);
        EXPECT_TRUE(Found(1));
    }
}

TEST_F(RatePromptTest, ThresholdsThatAreNotPositiveOrNotFiniteNeverOpenIt) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double first_time;
        double after_later;
        double after_close;
    };
    // Stored: count 4 at the start, "ExternalRate" and "LowRate" 1, so every rule is asked.
    StartPlayer(3, 1, 1);
    for (const Case &c : {Case{0, 0, 0}, Case{-4, -1, -2}, Case{nan, nan, nan}, Case{inf, inf, inf},
                          Case{-inf, -inf, -inf}}) {
        SCOPED_TRACE(c.first_time);
        GameManagerData::RateUsFirstTimeShow = c.first_time;
        GameManagerData::RateUsShowAfterLater = c.after_later;
        GameManagerData::RateUsShowAfterClose = c.after_close;
        // Puts the count back so that every round is judged at 4, whatever the round before left.
        Player().level_completed = 3;
        StartLevel();
        LoseLevel();
        EXPECT_FALSE(PromptOpen());
        EXPECT_FALSE(GameManagerData::RateUsActive);
    }
    // The same stored counts with usable thresholds do open it.
    GameManagerData::RateUsShowAfterClose = 3;
    Player().level_completed = 3;
    StartLevel();
    LoseLevel();
    EXPECT_TRUE(PromptOpen());
}

TEST_F(RatePromptTest, AStoreAddressThatIsNoWebOrStoreLinkIsNeverOpened) {
    GameManagerData::RateUsFirstTimeShow = 1;
    StartPlayer(0);
    StartLevel();
    WinLevel();
    TapButton("RateButton");
    auto *store = engine.FindObjectOfType<ExternalRate>();
    ASSERT_NE(store, nullptr);
    auto &opener = static_cast<HeadlessUrlOpener &>(Device::Of(engine).GetUrlOpener());
    // The store button passes the fixed RATE_STORE_URL, so another address can only be tried by
    // calling Sure directly.
    store->Sure("javascript:alert(1)");
    EXPECT_TRUE(opener.Opened().empty());
    EXPECT_EQ(CountLogLinesContaining("refused a link"), 1);
    EXPECT_FALSE(PromptOpen()) << "the prompt still closes";
    EXPECT_FALSE(GameManagerData::RateUsActive);
}

// Makes every write of the shared preference store fail from now on, as a full disk would.
void BreakPreferenceWrites(const std::filesystem::path &file) {
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The triggers become part of the database file, so they also act on the connection the
    // preference store already holds. Insert and update are both covered because a key may be new
    // or already present; reads and deletes still work.
    const char *sql =
        "CREATE TRIGGER no_insert BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'disk "
        "full'); END; CREATE TRIGGER no_update BEFORE UPDATE ON preferences BEGIN SELECT "
        "RAISE(ABORT, 'disk full'); END;";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(RatePromptTest, APreferenceStoreThatFailsToWriteKeepsItClosableAndTheGamePlayable) {
    GameManagerData::RateUsFirstTimeShow = 1;
    StartPlayer(0);
    // Has to come after StartPlayer, which needs to write the start count itself.
    BreakPreferenceWrites(PreferenceStore::Shared().File());
    for (const char *way_out : {"RateCloseButton", "DontAskButton"}) {
        SCOPED_TRACE(way_out);
        // Only the count in memory can be reset here, since the store takes no writes. The second
        // round opens the prompt again although the first one was closed, as that answer could not
        // be saved.
        Player().level_completed = 0;
        StartLevel();
        hub->RateUsInit();
        ASSERT_TRUE(PromptOpen());
        TapButton(way_out);
        RunSeconds(0.6);
        EXPECT_FALSE(PromptOpen());
        EXPECT_FALSE(GameManagerData::RateUsActive);
        Find(2);
        EXPECT_TRUE(Found(2));
    }
    // A lower bound, because the number of failed writes depends on how many keys the level starts
    // and answers try to save.
    EXPECT_GE(CountLogLinesContaining("cannot change"), 1);
}

} // namespace
