#pragma once

#include <cstdint>
#include <limits>

namespace game {

/// `count` plus one, held at the largest 32-bit number: a stored counter (coins, a level) never
/// wraps to a negative one, and the label of the level after it never overflows.
inline int32_t NextCount(int32_t count) {
    return count == std::numeric_limits<int32_t>::max() ? count : count + 1;
}

}  // namespace game
