#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class SettingsStore;
}

/// Every key of the settings store, named as it is stored, with its range and its default rule.
/// Values are 32-bit integers; a key never written reads 0. Nothing deletes a key.
namespace game::keys {

/// Game 1 level, counted from 1. Level default. The next-level step wraps it after 22; a level
/// button of the Game 1 menu may store up to 24.
inline constexpr std::string_view levelTruckGame1 = "levelTruckGame1";
inline constexpr int32_t levelTruckGame1WrapsAfter = 22;

/// Game 2 level counter, counted from 1. Level default; wraps after 500.
inline constexpr std::string_view levelTruckGame2 = "levelTruckGame2";
inline constexpr int32_t levelTruckGame2WrapsAfter = 500;

/// Game 3 level counter, counted from 1. Level default; wraps after 500.
inline constexpr std::string_view levelTruckGame3 = "levelTruckGame3";
inline constexpr int32_t levelTruckGame3WrapsAfter = 500;

/// Game 9 (parking jam) level, counted from 1. Level default, applied by the parking run manager
/// at scene start; wraps after 20.
inline constexpr std::string_view Game9ParkingJam = "Game9ParkingJam";
inline constexpr int32_t Game9ParkingJamWrapsAfter = 20;

/// Coin totals, 0 upward, written on every coin. Zero default.
inline constexpr std::string_view CoinGame2 = "CoinGame2";
inline constexpr std::string_view CoinGame3 = "CoinGame3";

/// The chosen vehicle, an index into its showroom counted from 0. Zero default.
inline constexpr std::string_view CurrentBoat = "CurrentBoat";
inline constexpr std::string_view CurrentTruck = "CurrentTruck";

/// The Game 1 levels the player has finished, one bit a level: bit n is level n.
inline constexpr std::string_view finishedTruckGame1 = "finishedTruckGame1";

/// The main menu's sound switch: 1 silences every sound of the game, 0 (or none) plays them.
inline constexpr std::string_view soundMuted = "soundMuted";

/// The level default: a stored value of 0 or less (or none) is replaced by 1. Returns the value
/// stored afterwards.
int32_t ApplyLevelDefault(engine::SettingsStore& store, std::string_view key);

/// The zero default of coins and vehicles: a value of exactly 0 is written back as 0, which makes
/// the key present and changes nothing else. Negative values are left alone. Returns the value.
int32_t ApplyZeroDefault(engine::SettingsStore& store, std::string_view key);

}  // namespace game::keys
