/*
 * Picks a level template by the stored number when the object is created and instantiates it under
 * the build point. The result stays in newlevelCar, through which LotCamera and ParkingHint reach
 * the lot.
 */
#include "game/parking/LevelGeneratorGame9ParkingJam.h"

#include "engine/content/Template.h"
#include "engine/store/SettingsStore.h"
#include "game/shell/SettingsKeys.h"

namespace game {

void LevelGeneratorGame9ParkingJam::Describe(engine::Schema<LevelGeneratorGame9ParkingJam>& schema) {
    schema.Field("_buildPoint", &LevelGeneratorGame9ParkingJam::_buildPoint)
        .Field("newlevelCar", &LevelGeneratorGame9ParkingJam::newlevelCar)
        .Field("_levelCar", &LevelGeneratorGame9ParkingJam::_levelCar)
        .Field("builtLevel", &LevelGeneratorGame9ParkingJam::builtLevel);
}

void LevelGeneratorGame9ParkingJam::Created() {
    int32_t level = Settings().GetInt(keys::Game9ParkingJam);
    // A stored number without a template (negative, or past the list) builds nothing.
    const auto slot = static_cast<size_t>(level);
    // The sign is tested on its own because a negative number cast to size_t turns huge. Leaving
    // here changes neither newlevelCar nor builtLevel.
    if (level < 0 || slot >= _levelCar.size() || !_levelCar[slot] || !_buildPoint) return;
    newlevelCar = Instantiate(*_levelCar[slot], _buildPoint->transform.Position(), engine::Quat::Identity(),
                              _buildPoint.Get());
    builtLevel = level;
}

}  // namespace game
