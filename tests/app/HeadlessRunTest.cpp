// The built `toybox` executable, run headless the way CI and tools run it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/store/SettingsStore.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

// An exit status read by `WEXITSTATUS` lies between 0 and 255, so -1 can only mean that no run
// filled this in.
struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

// Starts the real program through the shell and hands back what it left behind. The runs of one
// test share a scratch folder and the names out.txt, err.txt and dump.json, so a later run
// overwrites an earlier one's files. `Start` and `Dump` therefore read them into memory before
// they return.
class Toybox : public ::testing::Test {
protected:
    testing_support::ScratchContent scratch;

    std::string Path(const std::string& name) const { return (scratch.Root() / name).string(); }
    // A file that cannot be opened reads as "", the same as an empty one.
    static std::string Read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// Runs toybox with `arguments`; offscreen, or behind `wrapper` (a command that gives it a display).
    Outcome Start(const std::string& arguments, const std::string& wrapper = "") {
        // An inherited SDL_VIDEODRIVER would keep the program from the display the wrapper offers,
        // so it is removed there. The audio setting can follow either prefix, as the shell and
        // `env` both take assignments before the command.
        std::string video = wrapper.empty() ? "SDL_VIDEODRIVER=offscreen " : "env -u SDL_VIDEODRIVER ";
        // The quotes keep paths with blanks in one piece. Paths inside `arguments` have to be
        // quoted by the caller.
        std::string command = video + "SDL_AUDIODRIVER=dummy " + wrapper + "'" +
                              std::string(TOYBOX_EXECUTABLE) + "' " + arguments + " >'" + Path("out.txt") +
                              "' 2>'" + Path("err.txt") + "'";
        int status = std::system(command.c_str());
        // `std::system` gives a wait status, not the exit code: on Linux an exit with 1 arrives as
        // 256, which the macro turns back into 1.
        return {WEXITSTATUS(status), Read(Path("out.txt")), Read(Path("err.txt"))};
    }
    json Dump(const std::string& arguments) {
        Outcome run = Start(arguments + " --dump '" + Path("dump.json") + "'");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // With exceptions off, text that is not JSON gives a discarded value instead of throwing.
        return json::parse(Read(Path("dump.json")), nullptr, false);
    }
    // The result points into `dump`, so the caller has to keep the dump in a variable while using
    // it. Null means that no object has this path.
    static const json* Find(const json& dump, const std::string& path) {
        for (const json& object : dump["objects"])
            if (object["path"] == path) return &object;
        return nullptr;
    }
};

// Needs two runs: the first tells where the layout puts the button, the second plays a click
// there.
TEST_F(Toybox, ClickOnGameOneLeavesTheMainMenuWithAClickSound) {
    json menu = Dump("--headless --frames 2");
    ASSERT_EQ(menu["scene"], "MainMenu");
    const json* button = Find(menu, "Canvas/Buttons/Game1");
    ASSERT_NE(button, nullptr);
    const json& rect = (*button)["ui"]["rect"];
    // `rect` is x, y, width, height; a button at 100, 200 of size 80 by 40 is clicked at 140, 220.
    float x = rect[0].get<float>() + rect[2].get<float>() / 2,
          y = rect[1].get<float>() + rect[3].get<float>() / 2;
    scratch.Write("click.json", json::array({{{"frame", 3}, {"pointer", "down"}, {"x", x}, {"y", y}},
                                             {{"frame", 4}, {"pointer", "up"}, {"x", x}, {"y", y}}})
                                    .dump());
    Outcome run = Start("--headless --frames 30 --input '" + Path("click.json") + "' --dump '" +
                        Path("dump.json") + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Comparing the whole output also shows that no further scene was loaded.
    EXPECT_EQ(run.out, "loaded scene MainMenu\nloaded scene Game1Menu\n") << run.err;
    json after = json::parse(Read(Path("dump.json")), nullptr, false);
    EXPECT_EQ(after["scene"], "Game1Menu");
    ASSERT_FALSE(after["sounds"].empty());
    EXPECT_EQ(after["sounds"][0]["clip"], "button_click");
    // Frames count from 0, so the release in frame 4 falls in the fifth step of 1/60 second.
    EXPECT_NEAR(after["sounds"][0]["startedAt"].get<double>(), 5 / 60.0, 1e-9)
        << "played in the frame of the release";
}

TEST_F(Toybox, EscapeLeavesAGameMenuThenQuitsFromTheMainMenu) {
    json menu = Dump("--headless --frames 1");
    const json& rect = (*Find(menu, "Canvas/Buttons/Game1"))["ui"]["rect"];
    float x = rect[0].get<float>() + rect[2].get<float>() / 2,
          y = rect[1].get<float>() + rect[3].get<float>() / 2;
    // The click opens the game menu, the first Escape goes back and the second quits. That last
    // one needs no release, because the run is over by then.
    scratch.Write("escape.json", json::array({{{"frame", 2}, {"pointer", "down"}, {"x", x}, {"y", y}},
                                              {{"frame", 3}, {"pointer", "up"}, {"x", x}, {"y", y}},
                                              {{"frame", 30}, {"key", "Escape"}, {"state", "down"}},
                                              {{"frame", 31}, {"key", "Escape"}, {"state", "up"}},
                                              {{"frame", 40}, {"key", "Escape"}, {"state", "down"}}})
                                     .dump());
    Outcome run = Start("--headless --frames 100 --input '" + Path("escape.json") + "' --dump '" +
                        Path("dump.json") + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "loaded scene MainMenu\nloaded scene Game1Menu\nloaded scene MainMenu\n");
    // Frames 0 to 40 make 41. The 100 asked for is only an upper limit, which a missed Escape
    // would run into.
    EXPECT_EQ(json::parse(Read(Path("dump.json")))["frame"], 41)
        << "the run ends with the frame that took the Escape in the main menu";
}

// The phone's Back goes where the scene's on-screen Back goes: from a sandbox to the Playground
// menu; over a level's pause panel it closes the panel and the level plays on.
TEST_F(Toybox, BackLeadsWhereTheScenesOwnBackButtonDoes) {
    // One full key press as two events, released in the frame after it went down.
    auto escape = [](int frame) {
        return json::array({{{"frame", frame}, {"key", "Escape"}, {"state", "down"}},
                            {{"frame", frame + 1}, {"key", "Escape"}, {"state", "up"}}});
    };
    scratch.Write("course.json", escape(5).dump());
    Outcome run =
        Start("--headless --scene ObstacleCourse --frames 30 --input '" + Path("course.json") + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "loaded scene ObstacleCourse\nloaded scene PlaygroundMenu\n");

    json level = Dump("--headless --scene Game2Level --frames 1");
    const json& rect = (*Find(level, "Paused/Pause"))["ui"]["rect"];
    float x = rect[0].get<float>() + rect[2].get<float>() / 2,
          y = rect[1].get<float>() + rect[3].get<float>() / 2;
    // The array starts with the Escape of frames 10 and 11, and the tap of frames 2 and 3 is added
    // behind it. The script thus counts on events being played by their `frame`, not by their
    // place in the file.
    json paused = escape(10);
    paused.push_back({{"frame", 2}, {"pointer", "down"}, {"x", x}, {"y", y}});
    paused.push_back({{"frame", 3}, {"pointer", "up"}, {"x", x}, {"y", y}});
    scratch.Write("paused.json", paused.dump());
    // Nine frames are 0 to 8: the tap has been played and the Escape has not. Without this look at
    // the open panel, a tap that missed would pass for a panel closed by Back.
    json open = Dump("--headless --scene Game2Level --frames 9 --input '" + Path("paused.json") + "'");
    ASSERT_TRUE((*Find(open, "Paused/Panel"))["active"].get<bool>()) << "the tap did not pause";
    Outcome resumed = Start("--headless --scene Game2Level --frames 40 --input '" + Path("paused.json") +
                            "' --dump '" + Path("dump.json") + "'");
    // A second "loaded scene" line would mean that Escape had left the level or reloaded it.
    EXPECT_EQ(resumed.out, "loaded scene Game2Level\n") << "Back left the level from its pause panel";
    json after = json::parse(Read(Path("dump.json")));
    EXPECT_FALSE((*Find(after, "Paused/Panel"))["active"].get<bool>());
}

// Back closes what is on top first: the advertisement shown over the next level, and only then,
// at the next Back, the level itself for its game's menu.
TEST_F(Toybox, BackClosesTheAdvertisementBeforeItLeavesTheLevel) {
    std::ifstream fixture(std::string(TOYBOX_SOURCE_DIR) +
                          "/tests/game/assembly/fixtures/Game1LevelOne.input.json");
    json script = json::parse(fixture);  // builds the first truck, at the default size
    // A fixed point, unlike the button positions read from a dump elsewhere, so it holds only for
    // the default screen size; x 270 is the middle of its 540 units.
    script.push_back({{"frame", 170}, {"pointer", "down"}, {"x", 270}, {"y", 780}});  // Next truck
    script.push_back({{"frame", 172}, {"pointer", "up"}, {"x", 270}, {"y", 780}});
    for (int frame : {250, 270}) {
        script.push_back({{"frame", frame}, {"key", "Escape"}, {"state", "down"}});
        script.push_back({{"frame", frame + 1}, {"key", "Escape"}, {"state", "up"}});
    }
    scratch.Write("ad.json", script.dump());
    // The same script is cut at three lengths. 250 frames end with frame 249, just before the
    // first Escape; 260 include it but not the one at 270; 290 include both.
    json shown = Dump("--headless --scene Game1Menu --frames 250 --input '" + Path("ad.json") + "'");
    ASSERT_TRUE(shown["ad"]["showing"].get<bool>()) << "no advertisement over the next level";
    json closed = Dump("--headless --scene Game1Menu --frames 260 --input '" + Path("ad.json") + "'");
    EXPECT_FALSE(closed["ad"]["showing"].get<bool>());
    EXPECT_EQ(closed["scene"], "Game1Level");
    json left = Dump("--headless --scene Game1Menu --frames 290 --input '" + Path("ad.json") + "'");
    EXPECT_EQ(left["scene"], "Game1Menu");
}

TEST_F(Toybox, SameSeedSameRun) {
    json first = Dump("--headless --scene RenderShowcase --frames 45 --seed 7");
    json second = Dump("--headless --scene RenderShowcase --frames 45 --seed 7");
    // Discarded dumps hold no state to compare, so the test ends here if the first could not be
    // read.
    ASSERT_FALSE(first.is_discarded());
    EXPECT_EQ(first, second);
    const json* confetti = Find(first, "Confetti");
    ASSERT_NE(confetti, nullptr);
    // Without live particles two runs could agree whatever the seed did, so the compared state has
    // to contain a good number of them.
    EXPECT_GE((*confetti)["components"][0]["particles"].get<int>(), 60);
}

TEST_F(Toybox, ScreenshotIsAPngOfTheRequestedSize) {
    Outcome run = Start("--headless --scene RenderShowcase --frames 3 --size 200x300 --screenshot '" +
                        Path("shot.png") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string png = Read(Path("shot.png"));
    // A PNG opens with an 8-byte signature, then a 4-byte length and the 4-byte name of the header
    // chunk. Width follows at byte 16 and height at byte 20, so the reads below need 24 bytes.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG numbers have their highest byte first: 300 is stored as 0, 0, 1, 44, and 256 + 44 = 300.
    // The step through `uint8_t` matters where `char` is signed, since the byte for 200 would
    // otherwise become -56 and spoil the sum.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint8_t(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 200u);
    EXPECT_EQ(be32(20), 300u);
}

TEST_F(Toybox, WindowUnderXvfbRecordsWhatWasPlayedInIt) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run here";
    // Mixes pointer and key events, and the half in 100.5 shows that recording does not round
    // positions.
    json played = json::array({{{"frame", 2}, {"pointer", "down"}, {"x", 100.5}, {"y", 200}},
                               {{"frame", 3}, {"key", "Space"}, {"state", "down"}},
                               {{"frame", 4}, {"pointer", "up"}, {"x", 101}, {"y", 200}}});
    scratch.Write("played.json", played.dump());
    // The one run here that opens a window on a display; the virtual screen is larger than the
    // default 540x960.
    Outcome run = Start("--frames 10 --input '" + Path("played.json") + "' --record '" +
                            Path("recorded.json") + "' --screenshot '" + Path("window.png") + "'",
                        "xvfb-run -a -s '-screen 0 800x1200x24' ");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("loaded scene MainMenu"), std::string::npos);
    // The X server also reports where its own pointer sits: moves are not what this run played.
    json recorded = json::array();
    // Key events have no "pointer" entry; the default "" keeps them in the list.
    for (const json& event : json::parse(Read(Path("recorded.json")), nullptr, false))
        if (event.value("pointer", "") != "move") recorded.push_back(event);
    EXPECT_EQ(recorded, played);
    EXPECT_GT(Read(Path("window.png")).size(), 1000u);
}

TEST_F(Toybox, GlesDrawsTheFrameDesktopGlDraws) {
    // Draws the scene once and gives its pixels, with the error output in `log`. Asking for 3
    // channels makes both pictures 180 × 320 × 3 = 172800 bytes, whatever the files hold.
    auto shot = [&](const std::string& extra, const std::string& name, std::string& log) {
        Outcome run = Start("--headless --scene RenderShowcase --frames 5 --size 180x320 --screenshot '" +
                            Path(name) + "' " + extra);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        log = run.err;
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load(Path(name).c_str(), &w, &h, &channels, 3);
        // `stbi_load` returns null on failure; the copy is then empty, which the check before the
        // comparison catches.
        std::vector<unsigned char> copy(pixels, pixels + (pixels ? w * h * 3 : 0));
        stbi_image_free(pixels);
        return copy;
    };
    std::string desktopLog, esLog;
    // What it draws with is a debug line.
    std::vector<unsigned char> desktop = shot("--log debug", "core.png", desktopLog),
                               es = shot("--gles --log debug", "es.png", esLog);
    // The logs prove that the two runs used different interfaces. If `--gles` were ignored, the
    // pictures would match without showing anything.
    EXPECT_NE(desktopLog.find("Core Profile"), std::string::npos) << desktopLog;
    EXPECT_NE(esLog.find("OpenGL ES"), std::string::npos) << esLog;
    // The loop indexes both pictures by the size of one, so unequal sizes have to stop the test
    // first.
    ASSERT_EQ(desktop.size(), es.size());
    ASSERT_FALSE(desktop.empty());
    double difference = 0;
    for (size_t i = 0; i < desktop.size(); ++i)
        difference += std::abs(int(desktop[i]) - int(es[i]));
    // Over 172800 values the differences may add up to just under 172800: room for rounding, but
    // not for a visibly different picture overall.
    EXPECT_LT(difference / static_cast<double>(desktop.size()), 1.0) << "mean difference per channel";
}

// A row another program wrote once made printing set the whole file aside: the next start was a
// fresh game. Printing now changes no file and shows every good row.
TEST_F(Toybox, PrintsStoredSettingsOneALineAndChangesNoFile) {
    const std::filesystem::path file = scratch.Root() / "data/settings.db";
    {
        // The inner block ends the store's life before the file is opened directly below.
        auto store = engine::OpenSqliteSettingsStore(file);
        store->SetInt("levelTruckGame1", 7);
        store->SetInt("CoinGame2", 40);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // In SQLite a type belongs to the value rather than strictly to the column, so text can end up
    // where an integer is expected.
    EXPECT_EQ(sqlite3_exec(db, "UPDATE settings SET value = 'lots' WHERE key = 'CoinGame2'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Maps each file name to its full content, so that a changed byte, a new side file and a
    // missing file all make two listings differ.
    auto listing = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            files[entry.path().filename().string()] = Read(entry.path().string());
        return files;
    };
    const auto before = listing();

    Outcome run = Start("--data-dir '" + Path("data") + "' --print-settings");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "levelTruckGame1=7\n");
    // The bad row is named on the error output, which leaves the standard output with nothing but
    // good rows.
    EXPECT_NE(run.err.find("\"CoinGame2\" are not 32-bit integers"), std::string::npos) << run.err;
    EXPECT_TRUE(listing() == before) << "a settings file was changed, made or removed";
    Outcome missing = Start("--data-dir '" + Path("nothing-here") + "' --print-settings");
    EXPECT_EQ(missing.exitCode, 0) << missing.err;
    EXPECT_EQ(missing.out, "");
    // Printing from a folder that does not exist succeeds with no output and must not create the
    // folder.
    EXPECT_FALSE(std::filesystem::exists(Path("nothing-here")));
}

// The exit codes tell the cases apart: 2 for arguments that cannot be read, 1 for a run that
// fails, 0 for help.
TEST_F(Toybox, CommandLineMistakesAndHelp) {
    Outcome bad = Start("--frames none");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--frames needs a whole number"), std::string::npos);
    Outcome missing = Start("--headless --scene NoSuchScene");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("NoSuchScene"), std::string::npos);
    Outcome help = Start("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--print-settings"), std::string::npos);
}

}  // namespace

namespace {

// A write that fails at the end (a full disk) once left a 0-byte file and exit status 0.
// A frame report has a line for every frame, each drawn: a few draw calls, the showcase's triangles,
// and times that are not negative.
TEST_F(Toybox, StatsReportEveryFrameDrawn) {
    Outcome run = Start("--headless --scene RenderShowcase --frames 4 --size 200x300 --stats '" +
                        Path("stats.csv") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(Read(Path("stats.csv")));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "frame,draw_calls,triangles,simulation_ms,drawing_ms");
    int frames = 0;
    while (std::getline(lines, line)) {
        int frame = -1, calls = 0;
        long long triangles = 0;
        double simulation = -1, drawing = -1;
        // `sscanf` returns how many fields it converted, so a line with a missing or garbled
        // column gives less than 5.
        ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d,%lld,%lf,%lf", &frame, &calls, &triangles, &simulation,
                              &drawing),
                  5)
            << line;
        // Compares, then counts: the lines have to be numbered 0, 1, 2, 3 without a gap, and the
        // total is checked after the loop.
        EXPECT_EQ(frame, frames++);
        EXPECT_GT(calls, 0);
        EXPECT_LE(calls, 30);
        EXPECT_GT(triangles, 100);
        EXPECT_GE(simulation, 0);
        EXPECT_GT(drawing, 0);
    }
    EXPECT_EQ(frames, 4);
}

TEST_F(Toybox, AnOutputThatCannotBeWrittenIsOneLineAndAFailingExit) {
    for (const char* flag : {"--dump", "--screenshot", "--record", "--stats"}) {
        SCOPED_TRACE(flag);
        // On Linux /dev/full can be opened, but writes to it fail as on a full disk. An output
        // that checks only the opening would go unnoticed as a success.
        Outcome run = Start(std::string("--headless --frames 2 ") + flag + " /dev/full");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("toybox: cannot write /dev/full: No space left on device"), std::string::npos)
            << run.err;
    }
}

// On a full disk a failed --dump once left 4 KB of a 36 KB file: the earlier good one was gone. A
// file-size limit stands in for the full disk (the signal it sends is ignored, so writes fail).
TEST_F(Toybox, AFailedOutputLeavesTheEarlierFileWhole) {
    for (const char* flag : {"--dump", "--screenshot"}) {
        SCOPED_TRACE(flag);
        const std::string output = Path(std::string("output") + flag);
        const std::string arguments =
            std::string("--headless --frames 2 --size 720x1280 ") + flag + " '" + output + "'";
        ASSERT_EQ(Start(arguments).exitCode, 0);
        const std::string good = Read(output);
        // `ulimit -f` counts blocks of 512 or 1024 bytes, depending on the shell, so a limit of 8
        // is 4096 or 8192 bytes. Only an output above 8192 is sure to hit it.
        ASSERT_GT(good.size(), 8192u);

        // The first word after the script becomes `$0`, here the executable, and the rest become
        // `$@`. `exec` keeps both the limit and the ignored signal for the program that takes the
        // shell's place.
        Outcome cut = Start(arguments, "sh -c 'trap \"\" XFSZ; ulimit -f 8; exec \"$0\" \"$@\"' ");

        EXPECT_EQ(cut.exitCode, 1);
        EXPECT_NE(cut.err.find("toybox: cannot write " + output + ": File too large"), std::string::npos)
            << cut.err;
        // Compared inside `EXPECT_TRUE`, so that a failure reports a size instead of printing two
        // whole files.
        EXPECT_TRUE(Read(output) == good)
            << "the earlier file was cut to " << Read(output).size() << " bytes";
        // A failed write may not leave a temporary file beside the output either.
        for (const auto& entry : std::filesystem::directory_iterator(scratch.Root()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

}  // namespace
