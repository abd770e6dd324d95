#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// The restart on a level's game-over panel. It plays GAMEOVER once, at the panel's first scene
/// start (when the scene loads with the panel shown, or on the frame after it is first shown), and
/// its RestartLevels, bound to the panel's button, replays the level. Nothing stored is touched:
/// the level, the vehicle and the coins already counted stay as they are.
///
/// The family's members differ only in whether the restart clicks before reloading.
class GameOverRestart : public engine::Behaviour {
public:
    void RestartLevels();

protected:
    explicit GameOverRestart(bool clicksBeforeReload) : clicks(clicksBeforeReload) {}

    // The game-over sound waits for scene start: by then the scene's SoundManager exists.
    void Started() override;

    template <class T>
    static void DescribeRestart(engine::Schema<T>& schema) {
        schema.Operation("RestartLevels", &GameOverRestart::RestartLevels);
    }

private:
    bool clicks;
};

/// The restart of any game: clicks, then reloads.
class RestartLevel final : public GameOverRestart {
public:
    RestartLevel() : GameOverRestart(true) {}
    static void Describe(engine::Schema<RestartLevel>& schema) { DescribeRestart(schema); }
};

/// Game 2 (boat runner): reloads at once.
class RestartGame2RanerShip final : public GameOverRestart {
public:
    RestartGame2RanerShip() : GameOverRestart(false) {}
    static void Describe(engine::Schema<RestartGame2RanerShip>& schema) { DescribeRestart(schema); }
};

/// Game 3 (truck runner): reloads at once.
class RestartLevelGame3 final : public GameOverRestart {
public:
    RestartLevelGame3() : GameOverRestart(false) {}
    static void Describe(engine::Schema<RestartLevelGame3>& schema) { DescribeRestart(schema); }
};

/// Game 9 (parking jam): reloads at once.
class RestartLevelGame9ParkingJam final : public GameOverRestart {
public:
    RestartLevelGame9ParkingJam() : GameOverRestart(false) {}
    static void Describe(engine::Schema<RestartLevelGame9ParkingJam>& schema) { DescribeRestart(schema); }
};

}  // namespace game
