#include "game/runners/SpeedText.h"

#include <charconv>
#include <cmath>

namespace game {

std::string SpeedText(float figure) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, figure).ptr;
    return std::string(buffer, end);
}

std::string RoundedSpeedText(float figure) {
    // rint rounds in the default mode, to nearest with ties to even; + 0.0 turns −0 into 0.
    return SpeedText(std::rint(figure) + 0.0f);
}

}  // namespace game
