#pragma once

// The Game 2 level as the boat tests play it: the real scene, stepped one physics step a frame,
// a finger on the joystick, and counters on the boat's events.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody.h"
#include "game/runners/boat/PlayerControllerG2.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

class BoatLevel {
public:
    /// One physics step a frame, so a frame's movement is the step's.
    static constexpr double kStep = 0.02;

    /// Loads "Game2Level" with `boat` stored as the chosen boat and the track drawn from `seed`,
    /// and plays its first frame.
    explicit BoatLevel(int boat = 0, uint32_t seed = 1);
    ~BoatLevel();

    TestEngine test;

    engine::SceneObject& Boat();
    game::PlayerControllerG2& Controller();
    engine::Rigidbody& Body();

    /// Puts the finger down (where the last one lifted) and holds the stick at (h, v) once the UI
    /// has seen the move; Movement reads it from the next physics step on.
    void Hold(float h = 0, float v = 0);
    void Release();
    void Steps(int count = 1);

    /// Removes everything the track laid on the water (obstacles, barriers, coins, crates), so
    /// a test meets only what it places itself.
    void ClearTrack();
    engine::SceneObject* Place(std::string_view templateName, engine::Vec3 position);
    /// Moves the boat without physics noticing a velocity.
    void PutBoat(engine::Vec3 position);
    /// The text of the label at `path`.
    std::string Text(std::string_view path);

    int gameOvers = 0, restarts = 0, coins = 0;

private:
    engine::Vec2 origin{540, 1300};  // inside the joystick's area
    bool down = false;
};

}  // namespace testing_support
