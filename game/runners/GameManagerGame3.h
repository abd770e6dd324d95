#pragma once

#include "engine/physics/CarController.h"
#include "game/runners/RunManager.h"
#include "game/runners/truck/TouchHoldAccelerate.h"
#include "game/shell/SettingsKeys.h"

namespace game {

/// What the Game 3 run manager listens to: the truck, and the car-physics controller's speed
/// event, after which the readout shows the top-speed figure rounded.
struct TruckRun {
    using Vehicle = TouchHoldAccelerate;
    static constexpr std::string_view kCoinKey = keys::CoinGame3;
    static constexpr bool kFollowsSpeed = true;
    static float SpeedFigure() { return engine::CarController::TopSpeed(); }
    static engine::StaticEvent<engine::CarController>& SpeedEvent() {
        return engine::CarController::OnDriveStep;
    }
};

/// The Game 3 level's run manager.
class GameManagerGame3 : public RunManager<TruckRun> {
public:
    static void Describe(engine::Schema<GameManagerGame3>& schema) { DescribeFields(schema); }
};

}  // namespace game
