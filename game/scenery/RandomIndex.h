#pragma once

#include <cstddef>

#include "engine/core/Random.h"

namespace game {

/// A uniform random index into a list of `size` entries, from the one generator; 0 with no draw
/// when the list is empty.
inline size_t RandomIndex(size_t size) {
    return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(size)));
}

}  // namespace game
