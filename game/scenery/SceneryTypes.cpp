/*
 * Ties the scenery types to text names in the engine's registry. The names equal the class names
 * but are separate strings, so renaming a class leaves its registered name unchanged until the
 * string is edited too.
 */
#include "game/scenery/SceneryTypes.h"

#include "engine/scene/Registry.h"
#include "game/scenery/ChooseRandomMaterial.h"
#include "game/scenery/CreatePaletteMaterial.h"
#include "game/scenery/ItemAreaSpawner.h"
#include "game/scenery/MultiColorPalette.h"
#include "game/scenery/PickItem.h"
#include "game/scenery/PrefabGrid.h"
#include "game/scenery/RandomColoredMaterial.h"
#include "game/scenery/RandomizeRotation.h"
#include "game/scenery/RandomizeScale.h"
#include "game/scenery/RaycastAlignerNoOverlap.h"
#include "game/scenery/RaycastItemAligner.h"
#include "game/scenery/SceneReloader.h"
#include "game/scenery/SeedPicker.h"
#include "game/scenery/SetRandomSeed.h"
#include "game/scenery/WorldColors.h"

namespace game {

void RegisterSceneryTypes(engine::Registry& registry) {
    // A palette is an asset, unlike the spawners below, yet goes through the same call.
    registry.Register<MultiColorPalette>("MultiColorPalette");
    registry.Register<CreatePaletteMaterial>("CreatePaletteMaterial");
    registry.Register<RandomColoredMaterial>("RandomColoredMaterial");
    registry.Register<WorldColors>("WorldColors");
    registry.Register<ChooseRandomMaterial>("ChooseRandomMaterial");
    registry.Register<SetRandomSeed>("SetRandomSeed");
    registry.Register<ItemAreaSpawner>("ItemAreaSpawner");
    registry.Register<PickItem>("PickItem");
    // Only the two concrete grids are registered; their base PrefabGrid just supplies the common
    // fields and the pick.
    registry.Register<SpawnPrefabGrid>("SpawnPrefabGrid");
    registry.Register<SpawnGridWithRandomizedPosition>("SpawnGridWithRandomizedPosition");
    registry.Register<RaycastItemAligner>("RaycastItemAligner");
    registry.Register<RaycastAlignerNoOverlap>("RaycastAlignerNoOverlap");
    registry.Register<RandomizeRotation>("RandomizeRotation");
    registry.Register<RandomizeScale>("RandomizeScale");
    registry.Register<SceneReloader>("SceneReloader");
    // Works on a referenced SetRandomSeed, so a scene with seed controls uses both types.
    registry.Register<SeedPicker>("SeedPicker");
}

}  // namespace game
