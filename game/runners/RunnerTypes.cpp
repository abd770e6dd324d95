/*
 * Ties the runner games' behaviour classes to string names in one registry. Each class registered
 * here goes under a string equal to its C++ name, so a new behaviour needs both its include and
 * its own Register call. The truck's types are added last by a separate function that fills the
 * same registry.
 */
#include "game/runners/RunnerTypes.h"

#include "engine/scene/Registry.h"
#include "game/runners/CameraControlGame3.h"
#include "game/runners/CameraFollow.h"
#include "game/runners/CarGeneratorGame3.h"
#include "game/runners/CoinContact.h"
#include "game/runners/DeleteObstacles.h"
#include "game/runners/FinishLineLink.h"
#include "game/runners/GameManagerG2.h"
#include "game/runners/GameManagerGame3.h"
#include "game/runners/ItemBigAreaSpawner.h"
#include "game/runners/ObstacleRendering.h"
#include "game/runners/OppContact.h"
#include "game/runners/ProgressBar.h"
#include "game/runners/RendereMoveObstacle.h"
#include "game/runners/RotatorObject.h"
#include "game/runners/Showroom.h"
#include "game/runners/SteerHint.h"
#include "game/runners/TileGenerator.h"
#include "game/runners/Traffic.h"
#include "game/runners/TrekObstrContakt.h"
#include "game/runners/boat/PlayerControllerG2.h"
#include "game/runners/truck/TruckTypes.h"

namespace game {

void RegisterRunnerTypes(engine::Registry& registry) {
    registry.Register<ManagerMenu2>("ManagerMenu2");
    registry.Register<ButtonManagerMenu3>("ButtonManagerMenu3");
    registry.Register<CarGeneratorGame3>("CarGeneratorGame3");
    registry.Register<TileGeneratorG2>("TileGeneratorG2");
    registry.Register<TileGeneratorGame3>("TileGeneratorGame3");
    // The two obstacle names share one implementation: the G2 class adds only its own Describe,
    // which gives the second name a type of its own.
    registry.Register<ObstacleRenderingG2>("ObstacleRenderingG2");
    registry.Register<ObstacleRendering>("ObstacleRendering");
    registry.Register<RendereMoveObstacle>("RendereMoveObstacle");
    registry.Register<ItemBigAreaSpawner>("ItemBigAreaSpawner");
    registry.Register<Traffic>("Traffic");
    registry.Register<RotatorObject>("RotatorObject");
    registry.Register<OppContact>("OppContact");
    registry.Register<DeleteObstacles>("DeleteObstacles");
    registry.Register<TrekObstrContakt>("TrekObstrContakt");
    registry.Register<CoinContact>("CoinContact");
    registry.Register<PlayerControllerG2>("PlayerControllerG2");
    // The RunManager template is not registered itself; these two classes fix its Run parameter
    // and supply the Describe.
    registry.Register<GameManagerG2>("GameManagerG2");
    registry.Register<GameManagerGame3>("GameManagerGame3");
    registry.Register<LevelProgressUI>("LevelProgressUI");
    registry.Register<LevelProgressUIGame3>("LevelProgressUIGame3");
    // Its place in this list does not put it ahead of the progress bar; the StartOrder(-1) in its
    // Describe does.
    registry.Register<FinishLineLink>("FinishLineLink");
    registry.Register<CameraFollow>("CameraFollow");
    registry.Register<SteerHint>("SteerHint");
    registry.Register<CameraControlGame3>("CameraControlGame3");
    RegisterTruckTypes(registry);
}

}  // namespace game
