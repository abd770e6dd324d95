/*
 * Enters the parking puzzle's behaviour types in the engine's registry, each under a text name
 * equal to its class name. The names are separate strings, so renaming a class does not change the
 * name it is registered under.
 */
#include "game/parking/ParkingTypes.h"

#include "engine/scene/Registry.h"
#include "game/parking/DragObjectParking.h"
#include "game/parking/DragObjectX.h"
#include "game/parking/DragObjectZ.h"
#include "game/parking/EducationGame9Parking.h"
#include "game/parking/FinishFx.h"
#include "game/parking/GameManagerGame9ParkingJam.h"
#include "game/parking/LaneSensor.h"
#include "game/parking/LevelGeneratorGame9ParkingJam.h"
#include "game/parking/LotCamera.h"
#include "game/parking/MoveCarParking.h"
#include "game/parking/ParkingHint.h"
#include "game/parking/ParkingLot.h"
#include "game/parking/ParkingScore.h"
#include "game/parking/RenderTrackG9.h"
#include "game/parking/Waypoints.h"

namespace game {

void RegisterParkingTypes(engine::Registry& registry) {
    registry.Register<LevelGeneratorGame9ParkingJam>("LevelGeneratorGame9ParkingJam");
    registry.Register<GameManagerGame9ParkingJam>("GameManagerGame9ParkingJam");
    registry.Register<EducationGame9Parking>("EducationGame9Parking");
    // HandMove has no header of its own name above, nor do the four Collision types below: they
    // come in through the other includes, so an include that looks unneeded may be what declares
    // them.
    registry.Register<HandMove>("HandMove");
    registry.Register<RenderTrackG9>("RenderTrackG9");
    // TruckDrag, the base that holds the shared drag plane, has no entry of its own: it offers
    // DescribeDrag() for derived types to call, not a Describe().
    registry.Register<DragObjectParking>("DragObjectParking");
    registry.Register<DragObjectX>("DragObjectX");
    registry.Register<DragObjectZ>("DragObjectZ");
    registry.Register<CollisionBackX>("CollisionBackX");
    registry.Register<CollisionForwardX>("CollisionForwardX");
    registry.Register<CollisionBackZ>("CollisionBackZ");
    registry.Register<CollisionForwardZ>("CollisionForwardZ");
    registry.Register<FinishFx>("FinishFx");
    registry.Register<Waypoints>("Waypoints");
    registry.Register<MoveCarParking>("MoveCarParking");
    registry.Register<ParkingLot>("ParkingLot");
    registry.Register<LotCamera>("LotCamera");
    registry.Register<ParkingScore>("ParkingScore");
    registry.Register<ParkingHint>("ParkingHint");
}

}  // namespace game
