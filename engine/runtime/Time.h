#pragma once

namespace engine {

/// The game clock. Inside a fixed physics step FrameTime() is the step's length and Now() the
/// step's time, so code reads the same in PhysicsStep() and Frame().
class Time {
public:
    float FrameTime() const { return inFixedStep ? physicsStep : frameTime; }
    float PhysicsStepTime() const { return physicsStep; }
    /// Seconds of game time since the engine started.
    double Now() const { return inFixedStep ? fixedElapsed : elapsed; }
    long FrameCount() const { return frameCount; }

private:
    friend class Engine;
    float frameTime = 0;
    float physicsStep = 0.02f;
    double elapsed = 0;
    double fixedElapsed = 0;
    double accumulator = 0;
    long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
