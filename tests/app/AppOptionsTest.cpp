/*
 * Checks how command line arguments become `AppOptions`, what the help text promises and where the
 * content folder is found. `Parse` gives either options or nothing with the reason in `error`, so
 * the accepting test reads fields and the refusing test reads messages. The option tests work on
 * values in memory; the folder search needs a scratch directory.
 */
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/AppOptions.h"
#include "tests/support/TestEngine.h"

namespace {

using app::AppOptions;

TEST(AppOptions, ReadsEveryOption) {
    std::string error;
    auto options =
        AppOptions::Parse({"--headless",  "--scene",    "Game1Menu",  "--frames",     "90",       "--size",
                           "720x1280",    "--input",    "in.json",    "--screenshot", "s.png",    "--dump",
                           "d.json",      "--seed",     "4294967295", "--data-dir",   "data",     "--content",
                           "c",           "--fps",      "30",         "--offline",    "--record", "r.json",
                           "--safe-area", "132,0,0,63", "--stats",    "f.csv",        "--log",    "debug"},
                          error);
    // Has to stop the test on failure, because the lines below read through `options`.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->scene, "Game1Menu");
    EXPECT_EQ(options->frames, 90);
    EXPECT_EQ(options->width, 720);
    EXPECT_EQ(options->height, 1280);
    // The largest value 32 unsigned bits hold; one more, 4294967296, is among the refused seeds
    // below.
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->fps, 30);
    EXPECT_TRUE(options->offline);
    EXPECT_EQ(options->recordFile, "r.json");
    EXPECT_EQ(options->statsFile, "f.csv");
    // The order is left, top, right, bottom, as the refusal message for this option spells it.
    EXPECT_EQ(options->safeArea, (std::array<int, 4>{132, 0, 0, 63}));
    EXPECT_TRUE(options->debugLog);
    EXPECT_FALSE(AppOptions::Parse({"--log", "info"}, error)->debugLog);
    EXPECT_FALSE(AppOptions::Parse({}, error)->debugLog);
}

TEST(AppOptions, RefusesWhatItCannotUse) {
    // Each row pairs arguments with a part of the expected message. "12x" shows that digits
    // followed by other text are refused, and "8x8" that a size of the right form can still be.
    // The safe area 300,0,300,0 is well formed too, but 300 + 300 = 600 takes more than the 540
    // units of width.
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number"},
        {{"--frames", "12x"}, "--frames needs a whole number"},
        {{"--fps", "-5"}, "--fps needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--size", "800"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "8x8"}, "--size needs WIDTHxHEIGHT"},
        {{"--safe-area", "48,0,0"}, "--safe-area needs LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "48,0,0,0,0"}, "--safe-area needs LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "-1,0,0,0"}, "--safe-area needs LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "300,0,300,0"}, "--safe-area leaves nothing of the 540x960 screen"},
        {{"--window"}, "unknown option '--window'"},
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty name"},
        {{"--log", "verbose"}, "--log needs debug or info"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        // Declared inside the loop, so that a message left by one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(c.arguments, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(AppOptions, HelpNamesEveryOptionWhatEscapeDoesAndWhereProgressIsKept) {
    std::string usage = AppOptions::Usage("/home/player/.local/share/toybox/settings.db");
    for (const char* flag : {"--headless", "--scene", "--frames", "--size", "--input", "--screenshot",
                             "--dump", "--seed", "--data-dir", "--content", "--fps", "--offline", "--record",
                             "--stats", "--print-settings", "--help", "--gles", "--safe-area", "--log"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    EXPECT_NE(usage.find("Escape (Back on a phone) first closes an advertisement"), std::string::npos);
    EXPECT_NE(usage.find("quits from the main menu"), std::string::npos);
    // The line break is part of the match: nothing may follow the path on its line.
    EXPECT_NE(usage.find("is kept in /home/player/.local/share/toybox/settings.db\n"), std::string::npos);
}

// The first call has to climb from `build/bin` to the folder that holds `content`. The second
// shows that a folder named by the caller comes back as given, though no "elsewhere" was written
// here. The executable was not written either; its path is enough.
TEST(App, FindsTheContentFolderBesideOrAboveTheExecutable) {
    testing_support::ScratchContent content;
    content.Write("content/scenes/MainMenu.json", "{}");
    content.Write("build/bin/placeholder", "");
    EXPECT_EQ(app::App::FindContent("", content.Root() / "build/bin/toybox"), content.Root() / "content");
    EXPECT_EQ(app::App::FindContent("elsewhere", content.Root() / "build/bin/toybox"), "elsewhere");
}

}  // namespace
