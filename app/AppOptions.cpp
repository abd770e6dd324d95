/*
 * Turns the command line into an AppOptions value, or into an error text and no value. Parse takes
 * the arguments from left to right: a switch sets a flag by itself, and an option found in one of
 * the two value tables consumes the next argument, which SetValue stores or hands to a reader that
 * checks its range. Checks that involve more than one option wait until the arguments are used up.
 * Usage holds the matching help text.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

namespace app {
namespace {

// The whole text must be the number: "12px", " 12", "+12" and an empty text are refused, and so is
// a number too large for 64 bits. The output may be changed even on failure, when a number parses
// but is out of range, so callers use it only after true.
bool ReadInt(const std::string& text, int64_t low, int64_t high, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [at, problem] = std::from_chars(text.data(), end, out);
    return problem == std::errc() && at == end && out >= low && out <= high;
}

// "L,T,R,B": four whole numbers of pixels.
bool ReadInsets(const std::string& text, std::array<int, 4>& out) {
    size_t start = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // The first three numbers must end at a comma and the last takes the rest. "0,48,0,32"
        // gives 0, 48, 0 and 32; "1,2,3" fails for want of a third comma, and "1,2,3,4,5" because
        // "4,5" is no number. Numbers read before a failure stay in the output, but Parse then
        // discards the options.
        size_t comma = i + 1 < out.size() ? text.find(',', start) : text.size();
        int64_t number = 0;
        if (comma == std::string::npos || !ReadInt(text.substr(start, comma - start), 0, 16384, number))
            return false;
        out[i] = static_cast<int>(number);
        start = comma + 1;
    }
    return true;
}

// Options that stand alone, and options whose value is kept as it is given.
constexpr std::pair<std::string_view, bool AppOptions::*> kSwitches[] = {
    {"--headless", &AppOptions::headless}, {"--offline", &AppOptions::offline},
    {"--gles", &AppOptions::gles},         {"--print-settings", &AppOptions::printSettings},
    {"--help", &AppOptions::help},         {"-h", &AppOptions::help},
};
// A text option needs just its row here and its line in Usage: TakesValue and SetValue both work
// from this table.
constexpr std::pair<std::string_view, std::string AppOptions::*> kTexts[] = {
    {"--scene", &AppOptions::scene},
    {"--input", &AppOptions::inputFile},
    {"--screenshot", &AppOptions::screenshotFile},
    {"--dump", &AppOptions::dumpFile},
    {"--data-dir", &AppOptions::dataDir},
    {"--content", &AppOptions::contentDir},
    {"--record", &AppOptions::recordFile},
    {"--stats", &AppOptions::statsFile},
};
// Options whose value is read as something else than text.
constexpr std::string_view kReadValues[] = {"--log", "--frames", "--fps", "--seed", "--size", "--safe-area"};

// False means the flag is not a switch, which is no error yet: Parse then looks for it among the
// options that take a value.
bool SetSwitch(AppOptions& options, std::string_view flag) {
    for (const auto& [name, field] : kSwitches)
        if (flag == name) {
            options.*field = true;
            return true;
        }
    return false;
}

// Must know each option SetValue handles: a flag missing from both tables is reported as unknown
// before SetValue is reached.
bool TakesValue(std::string_view flag) {
    auto named = [&](const auto& entry) { return entry.first == flag; };
    return std::any_of(std::begin(kTexts), std::end(kTexts), named) ||
           std::find(std::begin(kReadValues), std::end(kReadValues), flag) != std::end(kReadValues);
}

// --frames, --fps and --seed: a whole number in the option's range.
bool SetNumber(AppOptions& options, const std::string& flag, const std::string& text, std::string& error) {
    // The upper bounds keep the casts below lossless: 4294967295 is the largest 32-bit unsigned
    // number, and 1000000000 fits an int. The lower bound of 1 also keeps the headless step of
    // 1/fps from dividing by zero.
    int64_t high = flag == "--seed" ? int64_t{4294967295} : int64_t{1000000000};
    int64_t low = flag == "--seed" ? 0 : 1;
    int64_t number = 0;
    if (!ReadInt(text, low, high, number)) {
        error = flag + " needs a whole number from " + std::to_string(low) + ", not '" + text + "'";
        return false;
    }
    if (flag == "--frames") options.frames = static_cast<int>(number);
    if (flag == "--fps") options.fps = static_cast<int>(number);
    if (flag == "--seed") options.seed = static_cast<uint32_t>(number);
    return true;
}

// Splits at the first "x": "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// no whole number. Width and height are stored only when both are good.
bool SetSize(AppOptions& options, const std::string& text, std::string& error) {
    size_t x = text.find('x');
    int64_t w = 0, h = 0;
    if (x == std::string::npos || !ReadInt(text.substr(0, x), 16, 16384, w) ||
        !ReadInt(text.substr(x + 1), 16, 16384, h)) {
        error = "--size needs WIDTHxHEIGHT in pixels (16 to 16384), not '" + text + "'";
        return false;
    }
    options.width = static_cast<int>(w);
    options.height = static_cast<int>(h);
    return true;
}

// The value `text` of an option that takes one.
bool SetValue(AppOptions& options, const std::string& flag, const std::string& text, std::string& error) {
    // Stores a text option and goes on instead of returning, so that --data-dir still meets its
    // check for an empty name below.
    for (const auto& [name, field] : kTexts)
        if (flag == name) options.*field = text;
    // An empty folder would read as no --data-dir at all: a headless run would then keep nothing.
    if (flag == "--data-dir" && text.empty()) {
        error = "--data-dir needs a folder, not an empty name";
        return false;
    }
    if (flag == "--log") {
        if (text != "debug" && text != "info") {
            error = "--log needs debug or info, not '" + text + "'";
            return false;
        }
        options.debugLog = text == "debug";
    }
    if (flag == "--frames" || flag == "--fps" || flag == "--seed")
        return SetNumber(options, flag, text, error);
    if (flag == "--size") return SetSize(options, text, error);
    if (flag == "--safe-area" && !ReadInsets(text, options.safeArea)) {
        error = "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 16384), not '" + text + "'";
        return false;
    }
    return true;
}

}  // namespace

// The defaults named in this text are written out by hand, so a changed default in AppOptions has
// to be changed here as well.
std::string AppOptions::Usage(const std::string& progressFile) {
    return "usage: toybox [options]\n"
           "With no options, opens the main menu in a window.\n"
           "  --headless           run without a window: game time advances by exactly 1/fps a frame,\n"
           "                       settings live in memory unless --data-dir is given\n"
           "  --scene NAME         the first scene to load (default MainMenu)\n"
           "  --frames N           stop after N frames (headless default 1)\n"
           "  --size WxH           window or offscreen size in pixels (default 540x960)\n"
           "  --safe-area L,T,R,B  pixels kept clear at the left, top, right and bottom edges, as a\n"
           "                       phone keeps them for a notch or rounded corners (default none)\n"
           "  --input FILE         play a JSON array of input events, frames counted from 0:\n"
           "                       {\"frame\": N, \"pointer\": \"down\"|\"move\"|\"up\", \"x\": X, \"y\": Y} "
           "or\n"
           "                       {\"frame\": N, \"key\": \"Space\", \"state\": \"down\"|\"up\"}\n"
           "  --screenshot PATH    write a PNG of the last frame\n"
           "  --dump PATH          write the scene as JSON after the last frame\n"
           "  --seed S             seed the random generator (headless default 0)\n"
           "  --data-dir DIR       keep the settings in DIR/settings.db\n"
           "  --content DIR        read scenes, templates and sounds from DIR\n"
           "  --fps N              headless frames per second of game time (default 60)\n"
           "  --offline            no advertisement ever loads\n"
           "  --gles               ask for OpenGL ES 3.0 before desktop OpenGL 3.3, as on a phone\n"
           "  --record FILE        write this session's input as an --input file when it ends\n"
           "  --log LEVEL          \"debug\" also writes the games' debug lines to stderr; \"info\"\n"
           "                       (the default) writes only problems and the program's own lines\n"
           "  --stats FILE         write a CSV line a frame to FILE: draw calls, triangles, and the time\n"
           "                       of simulation and of drawing in ms (headless, every frame is drawn)\n"
           "  --print-settings     print every stored setting as key=value and exit\n"
           "  --help               print this list and exit\n"
           "\n"
           "Escape (Back on a phone) first closes an advertisement on screen, then a pause panel;\n"
           "otherwise it goes where the scene's Back button leads, and quits from the main menu.\n"
           "\n"
           "Progress (levels reached and finished, coins, the chosen boat and truck, the sound switch)\n"
           "is kept in " +
           progressFile +
           "\n"
           "(with --data-dir, in DIR/settings.db; a headless run without --data-dir keeps none).\n";
}

// An option given twice keeps its last value: "--fps 30 --fps 50" runs at 50. A switch cannot be
// turned off again.
std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& arguments, std::string& error) {
    AppOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (SetSwitch(options, flag)) continue;
        if (!TakesValue(flag)) {
            error = "unknown option '" + flag + "' (see --help)";
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        // Steps over the value, so the loop does not read it as an option. Whatever follows is
        // taken, even if it looks like a flag: "--scene --help" names a scene "--help".
        if (!SetValue(options, flag, arguments[++i], error)) return std::nullopt;
    }
    const auto& [left, top, right, bottom] = options.safeArea;
    // Checked after the loop because --size may come after --safe-area. At the default width of
    // 540, insets of 270 and 270 are refused, while 270 and 269 leave one pixel and pass.
    if (left + right >= options.width || top + bottom >= options.height) {
        error = "--safe-area leaves nothing of the " + std::to_string(options.width) + "x" +
                std::to_string(options.height) + " screen";
        return std::nullopt;
    }
    return options;
}

}  // namespace app
