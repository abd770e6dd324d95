// toybox_palette: generates the colour list of a palette asset and stores it with the asset.
//
//   toybox_palette CONTENT_FOLDER NAME [--seed N] [--min-value V] [--min-saturation S]
//
// Reads CONTENT_FOLDER/assets/NAME.json through the game's own loader (so a malformed input colour
// is reported as the game would), seeds the random generator with N (default 0), runs the
// palette's Generate, then drops colours whose HSV value or saturation lies below V or S (skies
// and grounds want no near-black), and writes `outputColors` back into the file. The same
// arguments always write the same file; tools/palette/palettes.txt lists those of the game's palettes.
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "engine/content/Content.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "game/GameTypes.h"
#include "game/scenery/ColorConvert.h"
#include "game/scenery/MultiColorPalette.h"

namespace {

using nlohmann::ordered_json;

struct Options {
    std::string content, name;
    uint32_t seed = 0;
    float minValue = 0, minSaturation = 0;
};

std::optional<Options> Parse(int argc, char** argv) {
    if (argc < 3) return std::nullopt;
    Options options{argv[1], argv[2]};
    for (int i = 3; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        try {
            if (flag == "--seed")
                options.seed = static_cast<uint32_t>(std::stoul(argv[i + 1]));
            else if (flag == "--min-value")
                options.minValue = std::stof(argv[i + 1]);
            else if (flag == "--min-saturation")
                options.minSaturation = std::stof(argv[i + 1]);
            else
                return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0) return std::nullopt;  // a flag without its value
    return options;
}

bool Kept(engine::Color color, const Options& options) {
    float h = 0, s = 0, v = 0;
    game::ColorConvert::RGBToHSV(color, h, s, v);
    return v >= options.minValue && s >= options.minSaturation;
}

// Four decimals: exact enough for 8-bit displays, short enough to read in a diff.
ordered_json Rounded(engine::Color color) {
    auto round = [](float x) { return std::round(static_cast<double>(x) * 1e4) / 1e4; };
    return ordered_json::array({round(color.r), round(color.g), round(color.b), round(color.a)});
}

// One key per line, and one entry per line inside lists, so palettes read (and diff) well.
std::string Write(const ordered_json& tree) {
    std::ostringstream out;
    out << "{\n";
    size_t key = 0;
    for (const auto& [name, value] : tree.items()) {
        out << "  " << ordered_json(name).dump() << ": ";
        if (value.is_array() && !value.empty()) {
            out << "[\n";
            for (size_t i = 0; i < value.size(); ++i)
                out << "    " << value[i].dump() << (i + 1 < value.size() ? ",\n" : "\n");
            out << "  ]";
        } else {
            out << value.dump();
        }
        out << (++key < tree.size() ? ",\n" : "\n");
    }
    out << "}\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::fprintf(
            stderr,
            "usage: toybox_palette CONTENT_FOLDER NAME [--seed N] [--min-value V] [--min-saturation S]\n");
        return 2;
    }
    engine::EngineOptions engineOptions;
    engineOptions.contentDir = options->content;
    engineOptions.registerTypes = game::RegisterGameTypes;
    engine::Engine engine(std::move(engineOptions));
    game::MultiColorPalette* palette = nullptr;
    try {
        palette = dynamic_cast<game::MultiColorPalette*>(&engine.GetContent().GetAsset(options->name));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "toybox_palette: %s\n", error.what());
        return 1;
    }
    if (!palette) {
        std::fprintf(stderr, "toybox_palette: %s is not a MultiColorPalette\n", options->name.c_str());
        return 1;
    }
    engine::Random::Seed(options->seed);
    palette->Generate();

    std::string file = options->content + "/assets/" + options->name + ".json";
    std::ifstream in(file);
    ordered_json tree = ordered_json::parse(in);
    ordered_json colors = ordered_json::array();
    for (engine::Color color : palette->outputColors)
        if (Kept(color, *options)) colors.push_back(Rounded(color));
    tree["outputColors"] = colors;
    std::ofstream(file) << Write(tree);
    std::printf("%s: %zu colours\n", options->name.c_str(), colors.size());
    return colors.empty() ? 1 : 0;
}
