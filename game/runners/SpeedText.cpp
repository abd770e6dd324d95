#include "game/runners/SpeedText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {

std::string SpeedText(float figure) {
    char buffer[32];
#ifdef __EMSCRIPTEN__
    // The browser build's libc++ cannot write floats with to_chars: the fewest decimals that read
    // back as the same float, which is what to_chars writes for figures of this size.
    for (int decimals = 0; decimals < 10; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(figure));
        if (std::strtof(buffer, nullptr) == figure) break;
    }
    return buffer;
#else
    auto end = std::to_chars(buffer, buffer + sizeof buffer, figure).ptr;
    return std::string(buffer, end);
#endif
}

std::string RoundedSpeedText(float figure) {
    // rint rounds in the default mode, to nearest with ties to even; + 0.0 turns −0 into 0.
    return SpeedText(std::rint(figure) + 0.0f);
}

}  // namespace game
