#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The command line of `toybox`.
struct AppOptions {
    bool headless = false;
    std::string scene = "MainMenu";
    int frames = -1;  ///< −1: until the player quits (windowed) or 1 (headless)
    int width = 540, height = 960;
    /// Pixels kept clear at the left, top, right and bottom edges (a notch, rounded corners).
    std::array<int, 4> safeArea{};
    std::string inputFile;
    std::string screenshotFile;
    std::string dumpFile;
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string contentDir;
    int fps = 60;
    bool offline = false;
    std::string recordFile;
    std::string statsFile;
    bool printSettings = false;
    bool gles = false;
    bool debugLog = false;  ///< --log debug: the games' debug lines on stderr too
    bool help = false;

    /// Reads `arguments` (without the program name); nothing, and `error` set, when one is wrong.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
    /// What --help prints: every option, one a line.
    /// The help text; `progressFile` is where a run in a window keeps the player's progress.
    static std::string Usage(const std::string& progressFile);
};

}  // namespace app
