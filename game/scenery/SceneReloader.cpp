/*
 * Reloads by passing the current scene's own name to LoadScene().
 */
#include "game/scenery/SceneReloader.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace game {

void SceneReloader::Frame() {
    if (GetInput().IsButtonHeld("Jump")) LoadScene(GetScene().Name());
}

}  // namespace game
