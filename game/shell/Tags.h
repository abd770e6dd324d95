#pragma once

#include <string_view>

/// The tags the games look for; scenes and templates set them on their objects.
namespace game::tags {

inline constexpr std::string_view kPlayer = "Player";  ///< the vehicle or character the player drives
inline constexpr std::string_view kCoin = "Coin";
inline constexpr std::string_view kObstacle = "Obstacle";      ///< ends a boat run
inline constexpr std::string_view kBarrier = "Barrier";        ///< throws a boat; walls a parking lot
inline constexpr std::string_view kFinishBox = "FinishBox";    ///< a runner track's finish
inline constexpr std::string_view kContactBox = "ContactBox";  ///< a truck-run hazard
inline constexpr std::string_view kJoystick = "Joystick";
inline constexpr std::string_view kTruck = "Truck";      ///< a truck of the parking lot
inline constexpr std::string_view kFinishX = "FinishX";  ///< the exit lanes of trucks that slide along x
inline constexpr std::string_view kFinishZ = "FinishZ";  ///< ... and along z

}  // namespace game::tags
