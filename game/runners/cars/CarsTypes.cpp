/*
 * Enters three behaviours in the given registry, each under a string equal to its class name.
 */
#include "game/runners/cars/CarsTypes.h"

#include "engine/scene/Registry.h"
#include "game/runners/cars/CarScriptKelvo.h"
#include "game/runners/cars/CarScriptKelvoHummer.h"
#include "game/runners/cars/Player.h"

namespace game {

void RegisterCarsTypes(engine::Registry& registry) {
    registry.Register<CarScriptKelvoHummer>("CarScriptKelvoHummer");
    registry.Register<CarScriptKelvo>("CarScriptKelvo");
    registry.Register<Player>("Player");
}

}  // namespace game
