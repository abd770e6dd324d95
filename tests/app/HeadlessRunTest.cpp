// The built `toybox` executable, run headless the way CI and tools run it.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/store/SettingsStore.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

class Toybox : public ::testing::Test {
protected:
    testing_support::ScratchContent scratch;

    std::string Path(const std::string& name) const { return (scratch.Root() / name).string(); }
    static std::string Read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// Runs toybox with `arguments`; offscreen, or behind `wrapper` (a command that gives it a display).
    Outcome Start(const std::string& arguments, const std::string& wrapper = "") {
        std::string video = wrapper.empty() ? "SDL_VIDEODRIVER=offscreen " : "env -u SDL_VIDEODRIVER ";
        std::string command = video + "SDL_AUDIODRIVER=dummy " + wrapper + "'" +
                              std::string(TOYBOX_EXECUTABLE) + "' " + arguments + " >'" + Path("out.txt") +
                              "' 2>'" + Path("err.txt") + "'";
        int status = std::system(command.c_str());
        return {WEXITSTATUS(status), Read(Path("out.txt")), Read(Path("err.txt"))};
    }
    json Dump(const std::string& arguments) {
        Outcome run = Start(arguments + " --dump '" + Path("dump.json") + "'");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return json::parse(Read(Path("dump.json")), nullptr, false);
    }
    static const json* Find(const json& dump, const std::string& path) {
        for (const json& object : dump["objects"])
            if (object["path"] == path) return &object;
        return nullptr;
    }
};

TEST_F(Toybox, ClickOnGameOneLeavesTheMainMenuWithAClickSound) {
    json menu = Dump("--headless --frames 2");
    ASSERT_EQ(menu["scene"], "MainMenu");
    const json* button = Find(menu, "Canvas/Buttons/Game1");
    ASSERT_NE(button, nullptr);
    const json& rect = (*button)["ui"]["rect"];
    float x = rect[0].get<float>() + rect[2].get<float>() / 2,
          y = rect[1].get<float>() + rect[3].get<float>() / 2;
    scratch.Write("click.json", json::array({{{"frame", 3}, {"pointer", "down"}, {"x", x}, {"y", y}},
                                             {{"frame", 4}, {"pointer", "up"}, {"x", x}, {"y", y}}})
                                    .dump());
    Outcome run = Start("--headless --frames 30 --input '" + Path("click.json") + "' --dump '" +
                        Path("dump.json") + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "loaded scene MainMenu\nloaded scene Game1Menu\n") << run.err;
    json after = json::parse(Read(Path("dump.json")), nullptr, false);
    EXPECT_EQ(after["scene"], "Game1Menu");
    ASSERT_FALSE(after["sounds"].empty());
    EXPECT_EQ(after["sounds"][0]["clip"], "button_click");
    EXPECT_NEAR(after["sounds"][0]["startedAt"].get<double>(), 5 / 60.0, 1e-9)
        << "played in the frame of the release";
}

TEST_F(Toybox, EscapeLeavesAGameMenuThenQuitsFromTheMainMenu) {
    json menu = Dump("--headless --frames 1");
    const json& rect = (*Find(menu, "Canvas/Buttons/Game1"))["ui"]["rect"];
    float x = rect[0].get<float>() + rect[2].get<float>() / 2,
          y = rect[1].get<float>() + rect[3].get<float>() / 2;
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
    EXPECT_EQ(json::parse(Read(Path("dump.json")))["frame"], 40)
        << "the run ends at the Escape in the main menu";
}

TEST_F(Toybox, SameSeedSameRun) {
    json first = Dump("--headless --scene RenderShowcase --frames 45 --seed 7");
    json second = Dump("--headless --scene RenderShowcase --frames 45 --seed 7");
    ASSERT_FALSE(first.is_discarded());
    EXPECT_EQ(first, second);
    const json* confetti = Find(first, "Confetti");
    ASSERT_NE(confetti, nullptr);
    EXPECT_GE((*confetti)["components"][0]["particles"].get<int>(), 60);
}

TEST_F(Toybox, ScreenshotIsAPngOfTheRequestedSize) {
    Outcome run = Start("--headless --scene RenderShowcase --frames 3 --size 200x300 --screenshot '" +
                        Path("shot.png") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string png = Read(Path("shot.png"));
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint8_t(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 200u);
    EXPECT_EQ(be32(20), 300u);
}

TEST_F(Toybox, WindowUnderXvfbRecordsWhatWasPlayedInIt) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run here";
    json played = json::array({{{"frame", 2}, {"pointer", "down"}, {"x", 100.5}, {"y", 200}},
                               {{"frame", 3}, {"key", "Space"}, {"state", "down"}},
                               {{"frame", 4}, {"pointer", "up"}, {"x", 101}, {"y", 200}}});
    scratch.Write("played.json", played.dump());
    Outcome run = Start("--frames 10 --input '" + Path("played.json") + "' --record '" +
                            Path("recorded.json") + "' --screenshot '" + Path("window.png") + "'",
                        "xvfb-run -a -s '-screen 0 800x1200x24' ");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("loaded scene MainMenu"), std::string::npos);
    // The X server also reports where its own pointer sits: moves are not what this run played.
    json recorded = json::array();
    for (const json& event : json::parse(Read(Path("recorded.json")), nullptr, false))
        if (event.value("pointer", "") != "move") recorded.push_back(event);
    EXPECT_EQ(recorded, played);
    EXPECT_GT(Read(Path("window.png")).size(), 1000u);
}

TEST_F(Toybox, GlesDrawsTheFrameDesktopGlDraws) {
    auto shot = [&](const std::string& extra, const std::string& name, std::string& log) {
        Outcome run = Start("--headless --scene RenderShowcase --frames 5 --size 180x320 --screenshot '" +
                            Path(name) + "' " + extra);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        log = run.err;
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load(Path(name).c_str(), &w, &h, &channels, 3);
        std::vector<unsigned char> copy(pixels, pixels + (pixels ? w * h * 3 : 0));
        stbi_image_free(pixels);
        return copy;
    };
    std::string desktopLog, esLog;
    // What it draws with is a debug line.
    std::vector<unsigned char> desktop = shot("--log debug", "core.png", desktopLog),
                               es = shot("--gles --log debug", "es.png", esLog);
    EXPECT_NE(desktopLog.find("Core Profile"), std::string::npos) << desktopLog;
    EXPECT_NE(esLog.find("OpenGL ES"), std::string::npos) << esLog;
    ASSERT_EQ(desktop.size(), es.size());
    ASSERT_FALSE(desktop.empty());
    double difference = 0;
    for (size_t i = 0; i < desktop.size(); ++i)
        difference += std::abs(int(desktop[i]) - int(es[i]));
    EXPECT_LT(difference / static_cast<double>(desktop.size()), 1.0) << "mean difference per channel";
}

TEST_F(Toybox, PrintsStoredSettingsOneALine) {
    engine::OpenSqliteSettingsStore(scratch.Root() / "data/settings.db")->SetInt("levelTruckGame1", 7);
    Outcome run = Start("--data-dir '" + Path("data") + "' --print-settings");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "levelTruckGame1=7\n");
}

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
TEST_F(Toybox, AnOutputThatCannotBeWrittenIsOneLineAndAFailingExit) {
    for (const char* flag : {"--dump", "--screenshot", "--record"}) {
        SCOPED_TRACE(flag);
        Outcome run = Start(std::string("--headless --frames 2 ") + flag + " /dev/full");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("toybox: cannot write /dev/full: No space left on device"), std::string::npos)
            << run.err;
    }
}

}  // namespace
