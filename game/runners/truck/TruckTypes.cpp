/*
 * Enters the truck runner's behaviour types in the registry it is given, each under its own class
 * name.
 */
#include "game/runners/truck/TruckTypes.h"

#include "engine/scene/Registry.h"
#include "game/runners/truck/CarSelfRighting.h"
#include "game/runners/truck/DownhillGem.h"
#include "game/runners/truck/HoldDrive.h"
#include "game/runners/truck/StuntTrap.h"
#include "game/runners/truck/TouchHoldAccelerate.h"
#include "game/runners/truck/TruckStats.h"

namespace game {

void RegisterTruckTypes(engine::Registry& registry) {
    // The names are plain strings: renaming a class leaves its registered name as it was until the
    // string is changed too.
    registry.Register<TouchHoldAccelerate>("TouchHoldAccelerate");
    registry.Register<CarSelfRighting>("CarSelfRighting");
    registry.Register<DownhillGem>("DownhillGem");
    registry.Register<HoldDrive>("HoldDrive");
    registry.Register<StuntTrap>("StuntTrap");
    registry.Register<TruckStats>("TruckStats");
}

}  // namespace game
