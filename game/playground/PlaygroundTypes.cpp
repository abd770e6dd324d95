/*
 * Enters the two playground helpers, the on-screen arrow keys and the vehicle switch, in the
 * engine's registry under their class names.
 */
#include "game/playground/PlaygroundTypes.h"

#include "engine/scene/Registry.h"
#include "game/playground/ArrowKeyPad.h"
#include "game/playground/CameraTargetSwitch.h"

namespace game {

void RegisterPlaygroundTypes(engine::Registry& registry) {
    registry.Register<ArrowKeyPad>("ArrowKeyPad");
    registry.Register<CameraTargetSwitch>("CameraTargetSwitch");
}

}  // namespace game
