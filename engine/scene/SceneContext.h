#pragma once

#include <string_view>

#include "engine/math/Vec.h"

namespace engine {

class AdService;
class AudioOutput;
class Config;
class Input;
class Registry;
class SettingsStore;
class Time;

/// How far in from each edge of the window (pixels) the platform keeps clear of notches, rounded
/// corners and system bars: the safe area is the window less these.
struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

/// Who runs the scenes (the engine): it takes requests to change the scene at the frame's end.
class SceneHost {
public:
    /// Requests `name` to replace the current scene at the end of this frame; false (one log line)
    /// when no scene bears that name.
    virtual bool LoadScene(std::string_view name) = 0;
    /// Requests a fresh load of the current scene at the end of this frame.
    virtual void ReloadScene() = 0;
    /// A load or reload has been requested for the end of this frame.
    virtual bool LoadRequested() const = 0;
    /// Asks for the end of the game after this frame (the app quits; a test reads it).
    virtual void Quit() = 0;
    /// Stops or restarts game time and sound (the player's pause); a scene load ends a pause.
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPaused() const = 0;

protected:
    ~SceneHost() = default;
};

/// What a scene is handed by whoever runs it, and outlives it. The scene layer passes the audio
/// output and the ad service through without calling them: they are named here only by
/// declaration, and the modules above that define them are the ones that use them.
struct SceneContext {
    SceneHost& host;
    Registry& registry;
    const Time& time;
    Input& input;
    SettingsStore& settings;
    const Config& config;  ///< the content's config.json
    AudioOutput& audio;
    AdService* ads;                ///< null when the game has no interstitial service
    const Vec2& screenSize;        ///< window pixels; follows the window
    const ScreenInsets& safeArea;  ///< follows the window too
};

}  // namespace engine
