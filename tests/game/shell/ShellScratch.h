#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TestEngine.h"

namespace shell_test {

/// A scratch content folder that carries the game's real sounds, the shell's templates and the main
/// menu, so that a test's own scene plays effects and goes home exactly as the game's scenes do.
class ShellScratch : public testing_support::ScratchContent {
public:
    ShellScratch() {
        std::filesystem::path real = testing_support::RepoContent();
        for (const auto& entry : std::filesystem::directory_iterator(real / "sounds"))
            Copy(real, "sounds/" + entry.path().filename().string());
        for (const char* file :
             {"templates/SoundManager.json", "templates/BackButton.json", "scenes/MainMenu.json"})
            Copy(real, file);
    }

private:
    void Copy(const std::filesystem::path& real, const std::string& relative) const {
        std::ifstream in(real / relative, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        Write(relative, bytes.str());
    }
};

}  // namespace shell_test
