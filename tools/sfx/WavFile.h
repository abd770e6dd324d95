#pragma once

#include <filesystem>

#include "tools/sfx/Synth.h"

namespace sfx {

/// Writes `sound` as a 16-bit mono PCM RIFF/WAVE file; false when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Samples& sound);

}  // namespace sfx
