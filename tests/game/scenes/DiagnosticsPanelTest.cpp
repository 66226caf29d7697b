// The catalogue diagnostics panel as the authoring mode shows it over the real menu: its labels
// filled from a catalogue whose pictures a loopback server answers, the switch that keeps it
// silent, a catalogue the loose reading rejects, a server that never answers, and the close
// button pressed through the UI hit test.
#include "game/scenes/DiagnosticsPanel.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/content/TestJsonFile.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/game/MenuSceneFixture.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A level object with the given picture URLs; an empty URL leaves its key out.
std::string LevelObject(int id, const std::string &upper, const std::string &lower,
                        const std::string &preview) {
    // The URLs are pasted in without JSON escaping, so they must hold no quotes or backslashes.
    std::string object = "{\"id\": " + std::to_string(id) + ", \"level\": 1";
    for (auto [key, url] :
         {std::pair{"upper_image_url", upper}, std::pair{"lower_image_url", lower},
          std::pair{"preview_image_url", preview}}) {
        if (!url.empty()) {
            object += ", \"" + std::string(key) + "\": \"" + url + "\"";
        }
    }
    // The standards and an empty diffs_arr are in every object, so their counts equal the number
    // of levels even when picture keys are left out.
    return object + R"(, "gold_standard": {"max_hints": 1, "max_mistakes": 1, "max_seconds": 60},
        "silver_standard": {"max_hints": 2, "max_mistakes": 2, "max_seconds": 90},
        "diffs_arr": []})";
}

// A socket on 127.0.0.1 that takes connections into its backlog and never answers.
class SilentServer {
public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        // Zero-initialising leaves the port at 0, which asks the system for a free one, so
        // parallel runs do not collide on a fixed number.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address);
        // Without any accept call the system still completes connections into the backlog. A
        // client therefore connects and then waits for a reply, which exercises the time-out and
        // not a refused connection.
        listen(fd_, 8);
        // Reads back the port the system chose; `length` must hold the buffer size beforehand. The
        // port arrives in network byte order, hence the ntohs below.
        getsockname(fd_, reinterpret_cast<sockaddr *>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string Url(const std::string &path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Runs the menu with a catalogue whose URLs point at a local server. The served bodies are plain
// words and not image data, so a True verdict rests on the server's answer and not on decoding a
// picture. /p1.png is the one path set to fail.
class DiagnosticsPanelTest : public MenuSceneFixture {
protected:
    DiagnosticsPanelTest() {
        server.AddFile("/u0.png", "upper");
        server.AddFile("/l0.png", "lower");
        server.AddFile("/p0.png", "preview");
        server.AddFile("/u1.png", "upper");
        server.AddFile("/l1.png", "lower");
        server.AddStatus("/p1.png", 404);
    }
    // The catalogue is static and outlives the fixture; left set, it would bring the panel up in
    // later tests that expect none.
    ~DiagnosticsPanelTest() override { DiagnosticsPanel::catalogue_text.reset(); }

    // Enters the menu of a run started with `--diagnostics` on `catalogue`.
    void EnterMenuWithDiagnostics(const std::string &catalogue) {
        StartUp(2);
        // Must be set before EnterMenu, because the panel is built from it as the menu comes up.
        DiagnosticsPanel::catalogue_text = catalogue;
        EnterMenu();
    }

    std::string Label(const std::string &name) {
        SceneObject *object = engine.Find(name);
        Text *text = object ? object->GetComponent<Text>() : nullptr;
        // A missing label gives a marked string and not an empty one, so a check for "" fails when
        // the label does not exist at all.
        return text ? text->text : "<no label " + name + ">";
    }

    LoopbackHttpServer server;
};

TEST_F(DiagnosticsPanelTest, FillsEveryLabelAndLogsTheCounts) {
    // The second level has no upper picture and a preview that answers 404, so one catalogue
    // covers a good URL, an absent one and a failing one.
    EnterMenuWithDiagnostics(
        "[" + LevelObject(7, server.Url("/u0.png"), server.Url("/l0.png"), server.Url("/p0.png")) +
        "," + LevelObject(8, "", server.Url("/l1.png"), server.Url("/p1.png")) + "]");

    EXPECT_EQ(Label("debug_levels"), "Total Levels in json file 2");
    EXPECT_EQ(Label("debug_upperimgValid"),
              " Upper_Images urls 0 valid? True Upper_Images urls 1 valid? False");
    EXPECT_EQ(Label("debug_lowerimgValid"),
              " Lower_Images urls 0 valid? True Lower_Images urls 1 valid? True");
    // The second preview answers 404.
    EXPECT_EQ(Label("debug_previewimgValid"),
              " Preview_Images urls 0 valid? True Preview_Images urls 1 valid? False");
    // The second level has no "upper_image_url": one fewer, and nothing was asked for it.
    EXPECT_EQ(Label("debug_imageup"), "imageUp_urls in file 1");
    const std::pair<const char *, const char *> counts[] = {
        {"debug_diffaray", "diff in file 2"},
        {"debug_gold", "gold in file 2"},
        {"debug_silver", "silver in file 2"},
        {"debug_id", "id in file 2"},
        {"debug_level", "level in file 2"},
        {"debug_imagedown", "imageLower_urls in file 2"},
        {"debug_previewimg", "imagePreview_urls in file 2"},
    };
    for (const auto &[name, text] : counts) {
        EXPECT_EQ(Label(name), text) << name;
    }
    // One request for each of the two paths makes 2: the failing preview is asked for just like
    // the good picture.
    EXPECT_EQ(server.RequestCount("/u0.png") + server.RequestCount("/p1.png"), 2);

    // The log words several counts differently from the labels, such as "ids" against "id", so
    // these strings are matched separately. Exactly one line each shows the counts are not logged
    // twice.
    for (const char *line :
         {"Levels in json file2", "diff in file 2", "gold_standarts in file 2", "ids in file 2",
          "levels in file 2", "silver_standarts in file 2", "upper_image_urls in file 1",
          "lower_image_urls in file 2", "preview_img_urls in file 2"}) {
        EXPECT_EQ(CountLogLinesContaining(line), 1) << line;
    }
}

TEST_F(DiagnosticsPanelTest, WithTheSwitchOffNothingIsReadRequestedOrWritten) {
    StartUp(1);
    EnterMenu();
    EXPECT_EQ(engine.Find("DiagnosticsPanel"), nullptr) << "no catalogue: no panel";

    SceneObject *holder = ui::MakeCanvas(engine, "Holder");
    // Kept inactive while the component is added and its fields are filled; activating it further
    // down is what gives it the chance to run with everything in place.
    holder->SetActive(false);
    auto *test = holder->AddComponent<TestJsonFile>();
    test->json_file = "[" + LevelObject(1, server.Url("/u0.png"), "", "") + "]";
    test->debug_levels = ui::MakeText(holder, "debug_levels", ui::Fill(), "")->RefAs<Text>();
    test->debug_upperimgValid =
        ui::MakeText(holder, "debug_upperimgValid", ui::Fill(), "")->RefAs<Text>();
    // Taken after the set-up and before activation, so any line the component writes changes the
    // count.
    size_t log_lines = LogLines().size();
    holder->SetActive(true);
    RunFrames(2);

    // The empty `debug` is the switch in its off state; the catalogue and labels are filled in, so
    // nothing else explains the silence.
    EXPECT_TRUE(test->debug.empty());
    EXPECT_EQ(Label("debug_levels"), "");
    EXPECT_EQ(Label("debug_upperimgValid"), "");
    EXPECT_EQ(server.RequestCount("/u0.png"), 0);
    EXPECT_EQ(LogLines().size(), log_lines);
}

TEST_F(DiagnosticsPanelTest, ACatalogueTheLooseReadingRejectsWritesNoLabel) {
    // The first text is an object where an array is expected; the second is an array, but holds a
    // fraction where a whole number belongs.
    for (const char *catalogue : {R"({"id": 1})", R"([{"gold_standard": {"max_hints": 1.5}}])"}) {
        SCOPED_TRACE(catalogue);
        EnterMenuWithDiagnostics(catalogue);
        // Proves the panel was built, so the empty labels below are real ones left unwritten.
        ASSERT_NE(engine.Find("DiagnosticsPanel"), nullptr);
        for (const char *name : {"debug_levels", "debug_upperimgValid", "debug_diffaray"}) {
            EXPECT_EQ(Label(name), "") << name;
        }
        EXPECT_GE(CountLogLinesContaining("TestJsonFile: the catalogue cannot be read"), 1);
        EXPECT_EQ(CountLogLinesContaining("Levels in json file"), 0);
    }
}

TEST_F(DiagnosticsPanelTest, AServerThatNeverAnswersIsFalseWithinTheTimeOut) {
    // Declared before the menu is entered so that its socket stays open for the whole check.
    SilentServer silent;
    auto start = std::chrono::steady_clock::now();
    // Three ways to fail: a server that stays silent, a scheme other than HTTP, and a URL with a
    // broken host.
    EnterMenuWithDiagnostics(
        "[" + LevelObject(1, silent.Url("/u.png"), "ftp://127.0.0.1/l.png", "http://[bad") + "]");
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_EQ(Label("debug_upperimgValid"), " Upper_Images urls 0 valid? False");
    EXPECT_EQ(Label("debug_lowerimgValid"), " Lower_Images urls 0 valid? False");
    EXPECT_EQ(Label("debug_previewimgValid"), " Preview_Images urls 0 valid? False");
    // The count goes by the key being present, so the URL is counted although its verdict is
    // False.
    EXPECT_EQ(Label("debug_imagedown"), "imageLower_urls in file 1");
    // The clock covers the whole menu entry, so five seconds are allowed on top of one time-out
    // for start-up and loading.
    EXPECT_LT(seconds, TestJsonFile::HEAD_TIMEOUT_SECONDS + 5.0);
}

TEST_F(DiagnosticsPanelTest, TheCloseButtonTakesThePanelAway) {
    // An empty array is a readable catalogue: the panel appears and reports 0, unlike the rejected
    // texts above.
    EnterMenuWithDiagnostics("[]");
    EXPECT_EQ(Label("debug_levels"), "Total Levels in json file 0");
    SceneObject *close = engine.Find("DiagnosticsCloseButton");
    ASSERT_NE(close, nullptr);
    touches.TapObject(*close);
    // One frame lets the press take effect before the panel is looked up again.
    RunFrames(1);
    EXPECT_EQ(engine.Find("DiagnosticsPanel"), nullptr);
    EXPECT_NE(engine.Find("SettingsButton"), nullptr) << "the menu stays";

    // Back in the menu from a level the catalogue is not examined again.
    EnterGame();
    EnterMenu();
    EXPECT_EQ(engine.Find("DiagnosticsPanel"), nullptr);
}

} // namespace
