#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// A 32-bit hash of the text's bytes (FNV-1a): the same text gives the same value in every run,
/// on every compiler and platform, so a seed text always lays out the same world.
uint32_t HashText(std::string_view text);

}  // namespace engine
