#include "game/runners/CarGeneratorGame3.h"

#include "engine/store/SettingsStore.h"
#include "game/shell/SettingsKeys.h"

namespace game {

void CarGeneratorGame3::BildCar() {
    engine::SceneObject* point = _buildPoint.Get();
    if (!point || _levelCar.empty()) return;
    // An index the level does not hold (content shrank, or a bad store) falls back to the first truck.
    int32_t chosen = Settings().GetInt(keys::CurrentTruck);
    size_t index =
        chosen >= 0 && static_cast<size_t>(chosen) < _levelCar.size() ? static_cast<size_t>(chosen) : 0;
    if (const engine::Template* truck = _levelCar[index])
        newlevelCar = Instantiate(*truck, point->transform.Position(), engine::Quat::Identity(), point);
}

}  // namespace game
