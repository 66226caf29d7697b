// The command line and the script lines: good forms parse, bad ones name their fault.
#include "game/app/CommandLine.h"
#include "game/app/ScriptCommand.h"

#include <gtest/gtest.h>

namespace {

// Feeds literal arguments and script lines to ParseCommandLine and ParseScriptLine and compares
// the parsed fields; no game is started. Both parsers give back an empty result on failure and put
// a message in the caller's error string, so the tests check the result and the message together.
// The help test holds its own list of words, so a new option or script command must be added there
// by hand.
TEST(CommandLineTest, ParsesEveryOption) {
    std::string error;
    // The list starts at the first option; no program name comes before it.
    auto options = ParseCommandLine({"--data-dir", "/tmp/d", "--assets-dir", "/tmp/a",
                                     "--content-url", "http://127.0.0.1:9/", "--size", "720x1280",
                                     "--safe-area", "0,40,720,1200", "--headless", "--fixed-step",
                                     "0.02", "--seed", "7", "--script", "-", "--log-events"},
                                    error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->data_dir, "/tmp/d");
    EXPECT_EQ(options->assets_dir, "/tmp/a");
    EXPECT_EQ(options->content_url, "http://127.0.0.1:9/");
    EXPECT_EQ(options->width, 720);
    EXPECT_EQ(options->height, 1280);
    ASSERT_TRUE(options->safe_area);
    // The value is 0,40,720,1200, so y is its second number, 40.
    EXPECT_FLOAT_EQ(options->safe_area->y, 40);
    EXPECT_TRUE(options->headless);
    EXPECT_DOUBLE_EQ(options->fixed_step, 0.02);
    EXPECT_EQ(options->seed, 7u);
    EXPECT_EQ(options->script, "-");
    EXPECT_TRUE(options->log_events);

    // The authoring modes are parsed apart from the window options. `--pictures` goes along with
    // `--check-catalogue` here because the table of bad input expects it to be refused alone.
    options = ParseCommandLine({"--diagnostics", "c.json"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->diagnostics, "c.json");
    options = ParseCommandLine({"--check-catalogue", "http://h/c.json", "--pictures"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->check_catalogue, "http://h/c.json");
    EXPECT_TRUE(options->check_pictures);
}

TEST(CommandLineTest, BadInputNamesTheOption) {
    // Each pair holds the arguments and the text the error must contain. "0x100" has the
    // width-by-height form but a width of 0, and "1,2,3" is one number short of a rectangle. The
    // rows with a single argument lack a value, are unknown, or need another option.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--size", "big"}, "--size"},
        {{"--size", "0x100"}, "--size"},
        {{"--fixed-step", "-1"}, "--fixed-step"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--content-url", "file:///etc/passwd"}, "--content-url"},
        {{"--safe-area", "1,2,3"}, "--safe-area"},
        {{"--data-dir"}, "--data-dir"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"--diagnostics"}, "--diagnostics"},
        {{"--check-catalogue"}, "--check-catalogue"},
        {{"--pictures"}, "--pictures"},
    };
    for (const auto &[args, named] : cases) {
        // A new string for each case, so a message left by an earlier one cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, error)) << args[0];
        EXPECT_NE(error.find(named), std::string::npos) << error;
    }
}

TEST(CommandLineTest, HelpListsEveryOptionAndScriptCommand) {
    std::string usage = UsageText();
    for (const char *word :
         {"--data-dir", "--assets-dir", "--content-url", "--size",     "--safe-area",
          "--headless", "--fixed-step", "--seed",        "--script",   "--log-events",
          "wait",       "frames",       "tap",           "down",       "move",
          "up",         "pinch",        "click",         "screenshot", "dump",
          "quit", "wait-menu", "--diagnostics", "--check-catalogue", "--pictures"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

TEST(ScriptCommandTest, ParsesLinesAndRejectsMalformedOnes) {
    // `numbers` and `text` are compared only when `ok` is true; in the rejected rows they are
    // fillers.
    struct Case {
        const char *line;
        bool ok;
        size_t numbers;
        const char *text;
    };
    // "click Hint Button" must keep its inner space as one text, while "quit now" and "wait-menu
    // 5" fail for carrying an argument too many.
    const Case cases[] = {
        {"wait 1.5", true, 1, ""},
        {"wait-menu", true, 0, ""},
        {"frames 3", true, 1, ""},
        {"tap 10 20", true, 2, ""},
        {"down 1 10 20", true, 3, ""},
        {"pinch 270 500 100 300 0.5", true, 5, ""},
        {"click Hint Button", true, 0, "Hint Button"},
        {"screenshot /tmp/shot.png", true, 0, "/tmp/shot.png"},
        {"quit", true, 0, ""},
        {"tap 10", false, 0, ""},
        {"tap ten 20", false, 0, ""},
        {"wait -1", false, 0, ""},
        {"click", false, 0, ""},
        {"quit now", false, 0, ""},
        {"wait-menu 5", false, 0, ""},
        {"jump 1", false, 0, ""},
    };
    for (const auto &c : cases) {
        std::string error;
        auto command = ParseScriptLine(c.line, error);
        EXPECT_EQ(command.has_value(), c.ok) << c.line << ": " << error;
        if (command) {
            EXPECT_EQ(command->numbers.size(), c.numbers) << c.line;
            EXPECT_EQ(command->text, c.text) << c.line;
        } else {
            EXPECT_FALSE(error.empty()) << c.line;
        }
    }
    // Comments and blank lines give no command but also no error. A caller has to look at the
    // error string to tell a line to skip from a malformed one.
    std::string error;
    EXPECT_FALSE(ParseScriptLine("   # a comment", error));
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(ParseScriptLine("", error));
    EXPECT_TRUE(error.empty());
}

} // namespace
