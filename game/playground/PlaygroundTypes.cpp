/*
 * Enters the playground's key pad, camera switch and yard keeper in the engine's registry, each
 * under its class name.
 */
#include "game/playground/PlaygroundTypes.h"

#include "engine/scene/Registry.h"
#include "game/playground/ArrowKeyPad.h"
#include "game/playground/CameraTargetSwitch.h"
#include "game/playground/YardKeeper.h"

namespace game {

void RegisterPlaygroundTypes(engine::Registry& registry) {
    registry.Register<ArrowKeyPad>("ArrowKeyPad");
    registry.Register<CameraTargetSwitch>("CameraTargetSwitch");
    registry.Register<YardKeeper>("YardKeeper");
}

}  // namespace game
