/*
 * Folds each byte, taken as unsigned, into a running hash that wraps.
 */
#include "engine/core/TextHash.h"

namespace engine {

uint32_t HashText(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace engine
