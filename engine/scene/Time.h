#pragma once

#include <algorithm>

namespace engine {

/// The game clock. Inside a fixed physics step FrameTime() is the step's length and Now() the
/// step's time, so code reads the same in PhysicsStep() and Frame(). Whoever runs the frame
/// advances it: BeginFrame, then BeginFixedSteps and NextFixedStep until it says no step is left.
class Time {
public:
    float FrameTime() const { return inFixedStep ? physicsStep : frameTime; }
    float PhysicsStepTime() const { return physicsStep; }
    /// Seconds of game time since the engine started.
    double Now() const { return inFixedStep ? fixedElapsed : elapsed; }
    long FrameCount() const { return frameCount; }
    /// This frame's length at full precision (FrameTime is a float).
    double FrameSeconds() const { return frameSeconds; }

    /// While paused, frames take no game time: nothing moves, no fixed step and no delayed call is
    /// due, but frames still run (the pause panel's buttons work).
    void SetPaused(bool on) { paused = on; }
    bool IsPaused() const { return paused; }
    /// Sets the fixed step; a length that is not positive keeps the default 0.02 s.
    void SetPhysicsStep(float seconds) { physicsStep = seconds > 0 ? seconds : 0.02f; }
    /// Starts a frame of `seconds` (a negative length counts as none; a paused clock stands still).
    void BeginFrame(double seconds) {
        if (seconds < 0 || paused) seconds = 0;
        ++frameCount;
        frameSeconds = seconds;
        frameTime = static_cast<float>(seconds);
        elapsed += seconds;
    }
    /// How far the clock has run past the last fixed step, in steps: from 0 up to (not quite) 1.
    float FixedStepFraction() const {
        return static_cast<float>(std::clamp(accumulator / physicsStep, 0.0, 1.0));
    }
    /// Adds this frame to the time the fixed steps are due for (only while a scene runs).
    void BeginFixedSteps() { accumulator += frameSeconds; }
    /// Enters the next fixed step due in this frame; false, back on frame time, when none is.
    bool NextFixedStep() {
        // Frame times are sums of doubles; a step due "at" the boundary must not be lost to rounding.
        constexpr double kStepTolerance = 1e-9;
        inFixedStep = accumulator + kStepTolerance >= physicsStep;
        if (!inFixedStep) return false;
        accumulator -= physicsStep;
        fixedElapsed += physicsStep;
        return true;
    }

private:
    float frameTime = 0;
    float physicsStep = 0.02f;
    double frameSeconds = 0;
    double elapsed = 0;
    double fixedElapsed = 0;
    double accumulator = 0;
    long frameCount = 0;
    bool inFixedStep = false;
    bool paused = false;
};

}  // namespace engine
