#pragma once

#include <string>

namespace game {

/// The speed figure as plain decimal text, shortest form that reads back the same: 30, 12.5.
std::string SpeedText(float figure);
/// The figure rounded to the nearest integer, halves to the even neighbour: 12.5 → "12", 13.5 → "14".
std::string RoundedSpeedText(float figure);

}  // namespace game
