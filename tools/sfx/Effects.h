#pragma once

#include <span>

#include "tools/sfx/Synth.h"

namespace sfx {

/// One effect of the game: the file it is written to (content/sounds/NAME.wav) and its recipe.
struct Effect {
    const char* name;
    const char* description;
    Samples (*make)();
};

/// The eleven effects, in the order of the game's FxTypes.
std::span<const Effect> Effects();

}  // namespace sfx
