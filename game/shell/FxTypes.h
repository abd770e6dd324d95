#pragma once

#include <cstdint>

namespace game {

/// The game's sound effects. Each value selects one clip field of SoundManager, in this order.
enum class FxTypes : int32_t {
    BUTTONPRESS = 0,  ///< a menu or navigation button
    GAMEOVER = 1,     ///< a game-over panel is first shown
    GAMEWIN = 2,      ///< a level-complete panel is first shown
    PLACEPART = 3,    ///< a truck part snaps onto its outline
    MOTOR = 4,
    SIGNAL = 5,
    COIN = 6,
    TRUCKCRASH = 7,
    BOX = 8,         ///< a track obstacle bursts
    CARBREAK = 9,    ///< a parking truck brakes into its exit drive
    CUBEFINISH = 10  ///< a parking truck reaches a finish effect
};

inline constexpr int32_t kFxTypesCount = 11;

}  // namespace game
