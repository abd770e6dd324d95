/*
 * Binds the shell's classes to the type names under which the engine's registry knows them. It
 * holds no state; each call adds one class under one name.
 */
#include "game/shell/ShellTypes.h"

#include "engine/scene/Registry.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/HouseAds.h"
#include "game/shell/MoveMenu.h"
#include "game/shell/NextLevel.h"
#include "game/shell/PauseMenu.h"
#include "game/shell/RestartLevel.h"
#include "game/shell/SceneBack.h"
#include "game/shell/SoundButton.h"
#include "game/shell/SoundManager.h"
#include "game/shell/SoundSwitch.h"

namespace game {

void RegisterShellTypes(engine::Registry& registry) {
    registry.Register<SoundManager>("SoundManager");
    registry.Register<SoundButton>("SoundButton");
    registry.Register<SoundSwitch>("SoundSwitch");
    registry.Register<PauseMenu>("PauseMenu");
    registry.Register<ButtonManager>("ButtonManager");
    registry.Register<MoveMenu>("MoveMenu");
    // An asset rather than a behaviour: HouseAds::Load casts the loaded asset to this class.
    registry.Register<HouseAds>("HouseAds");
    registry.Register<SceneBack>("SceneBack");
    // The four restarts share GameOverRestart, whose protected constructor keeps it from being
    // created by itself; only RestartLevel clicks before reloading.
    registry.Register<RestartLevel>("RestartLevel");
    registry.Register<RestartGame2RanerShip>("RestartGame2RanerShip");
    registry.Register<RestartLevelGame3>("RestartLevelGame3");
    registry.Register<RestartLevelGame9ParkingJam>("RestartLevelGame9ParkingJam");
    // These four share NextLevelFamily and differ in their rule: the stored level key, the wrap
    // limit and whether an interstitial is requested.
    registry.Register<NextLevelGame1>("NextLevelGame1");
    registry.Register<NextLevelG2>("NextLevelG2");
    registry.Register<NextLevelGame3>("NextLevelGame3");
    registry.Register<NextLevelGame9ParkingJam>("NextLevelGame9ParkingJam");
}

}  // namespace game
