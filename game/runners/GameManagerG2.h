#pragma once

#include "engine/physics/CarController.h"
#include "game/runners/RunManager.h"
#include "game/runners/boat/PlayerControllerG2.h"
#include "game/shell/SettingsKeys.h"

namespace game {

/// What the Game 2 run manager listens to: the boat, with its speed readout fixed at scene start.
struct BoatRun {
    using Vehicle = PlayerControllerG2;
    static constexpr std::string_view kCoinKey = keys::CoinGame2;
    static constexpr bool kFollowsSpeed = false;
    static float SpeedFigure() { return engine::CarController::TopSpeed(); }
};

/// The Game 2 level's run manager.
class GameManagerG2 : public RunManager<BoatRun> {
public:
    static void Describe(engine::Schema<GameManagerG2>& schema) { DescribeFields(schema); }
};

}  // namespace game
