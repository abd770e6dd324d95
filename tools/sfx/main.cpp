// toybox_sfx: synthesizes the game's sound effects as WAV files.
//
//   toybox_sfx OUTPUT_FOLDER     writes OUTPUT_FOLDER/NAME.wav for each effect
//
// The output depends on nothing but this code, so the files in content/sounds can be made anew
// and compared at any time.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/sfx/Effects.h"
#include "tools/sfx/WavFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: toybox_sfx OUTPUT_FOLDER\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const sfx::Effect& effect : sfx::Effects()) {
        sfx::Samples sound = effect.make();
        std::filesystem::path file = folder / (std::string(effect.name) + ".wav");
        if (!sfx::WriteWav(file, sound)) {
            std::fprintf(stderr, "toybox_sfx: cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%-14s %5.2f s  %s\n", effect.name, static_cast<double>(sound.size()) / sfx::kSampleRate,
                    effect.description);
    }
    return 0;
}
