#include "game/runners/RunnerTypes.h"

#include "engine/scene/Registry.h"
#include "game/runners/CameraControlGame3.h"
#include "game/runners/CameraFollow.h"
#include "game/runners/CarGeneratorGame3.h"
#include "game/runners/ItemBigAreaSpawner.h"
#include "game/runners/ObstacleRendering.h"
#include "game/runners/OppContact.h"
#include "game/runners/ProgressBar.h"
#include "game/runners/RendereMoveObstacle.h"
#include "game/runners/RotatorObject.h"
#include "game/runners/Showroom.h"
#include "game/runners/TileGenerator.h"
#include "game/runners/Traffic.h"

namespace game {

void RegisterRunners(engine::Registry& registry) {
    registry.Register<ManagerMenu2>("ManagerMenu2");
    registry.Register<ButtonManagerMenu3>("ButtonManagerMenu3");
    registry.Register<CarGeneratorGame3>("CarGeneratorGame3");
    registry.Register<TileGeneratorG2>("TileGeneratorG2");
    registry.Register<TileGeneratorGame3>("TileGeneratorGame3");
    registry.Register<ObstacleRenderingG2>("ObstacleRenderingG2");
    registry.Register<ObstacleRendering>("ObstacleRendering");
    registry.Register<RendereMoveObstacle>("RendereMoveObstacle");
    registry.Register<ItemBigAreaSpawner>("ItemBigAreaSpawner");
    registry.Register<Traffic>("Traffic");
    registry.Register<RotatorObject>("RotatorObject");
    registry.Register<OppContact>("OppContact");
    registry.Register<LevelProgressUI>("LevelProgressUI");
    registry.Register<LevelProgressUIGame3>("LevelProgressUIGame3");
    registry.Register<CameraFollow>("CameraFollow");
    registry.Register<CameraControlGame3>("CameraControlGame3");
}

}  // namespace game
